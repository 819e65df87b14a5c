// A small static server for the web build's site folder, on 127.0.0.1 only: gzip where it helps, ETags
// with revalidation, and a count of the bytes it sent (what a first visit costs). Run directly it serves
// the folder given and prints the address; the browser tests import startServer(). Only regular files whose
// real path lies inside the site folder are served: a symbolic link that leads out of it is not found.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFileSync, realpathSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.webmanifest', '.json', '.css']);

// Serves `root` on 127.0.0.1:`port` (0: any free port). Resolves to {url, port, stats, close()}; stats has
// `bytes` (bodies and headers sent) and `requests` (one entry per response: path, status, bytes).
export function startServer({ root, port = 0 }) {
  let base = resolve(root);
  try {
    base = realpathSync(base);
  } catch {
    // a site folder that is not there yet: every request is not found until it is
  }
  const cache = new Map();
  const stats = { bytes: 0, requests: [] };

  // The file behind `path` when it is a regular file inside the site folder, every link followed; throws
  // otherwise.
  function inside(path) {
    const real = realpathSync(path);
    if (!real.startsWith(base + sep)) throw new Error('outside');
    if (!statSync(real).isFile()) throw new Error('not a file');
    return real;
  }

  function load(path) {
    const mtime = statSync(path).mtimeMs;
    const hit = cache.get(path);
    if (hit && hit.mtime === mtime) return hit;
    const body = readFileSync(path);
    const ext = extname(path);
    const entry = {
      mtime,
      body,
      gzip: COMPRESSIBLE.has(ext) ? gzipSync(body, { level: 9 }) : null,
      etag: '"' + createHash('sha1').update(body).digest('hex').slice(0, 20) + '"',
      type: TYPES[ext] || 'application/octet-stream',
    };
    cache.set(path, entry);
    return entry;
  }

  function send(req, res, status, headers, body) {
    res.writeHead(status, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    let bytes = (body && req.method !== 'HEAD' ? body.length : 0) + 17;
    for (const [k, v] of Object.entries(headers)) bytes += k.length + String(v).length + 4;
    stats.bytes += bytes;
    stats.requests.push({ path: req.url, status, bytes });
  }

  const server = createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      send(req, res, 405, { 'Content-Type': 'text/plain' }, Buffer.from('method not allowed\n'));
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      send(req, res, 400, { 'Content-Type': 'text/plain' }, Buffer.from('bad request\n'));
      return;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = normalize(join(base, pathname));
    let entry;
    try {
      if (!file.startsWith(base + sep)) throw new Error('outside');
      entry = load(inside(file));
    } catch {
      send(req, res, 404, { 'Content-Type': 'text/plain' }, Buffer.from('not found\n'));
      return;
    }
    const headers = {
      'Content-Type': entry.type,
      'Cache-Control': 'no-cache',
      ETag: entry.etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === entry.etag) {
      send(req, res, 304, headers, null);
      return;
    }
    const gzip = entry.gzip && entry.gzip.length < entry.body.length &&
      /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip) headers['Content-Encoding'] = 'gzip';
    const body = gzip ? entry.gzip : entry.body;
    headers['Content-Length'] = body.length;
    send(req, res, 200, headers, body);
  });

  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const actual = server.address().port;
      resolvePromise({
        url: `http://127.0.0.1:${actual}/`,
        port: actual,
        stats,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  startServer({ root, port }).then(
    (s) => console.log(`Lumora is served at ${s.url} (Ctrl-C stops)`),
    (e) => {
      console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
