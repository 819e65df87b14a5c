// The static server answers only for regular files inside its site folder: symbolic links to a file or a
// folder outside are not found, links that stay inside are served, and paths that climb out are refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { startServer } from '../../../hosts/web/serve.mjs';

// GET `path` exactly as written (no normalisation by a URL parser); resolves to {status, body}.
function get(port, path) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method: 'GET' }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, body: Buffer.concat(chunks).toString() }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('only regular files inside the site folder are served', async (t) => {
  const top = mkdtempSync(join(tmpdir(), 'lumora-serve-'));
  const site = join(top, 'site');
  const outside = join(top, 'outside');
  mkdirSync(join(site, 'data'), { recursive: true });
  mkdirSync(outside);
  writeFileSync(join(site, 'index.html'), 'home');
  writeFileSync(join(site, 'data', 'inside.txt'), 'inside');
  writeFileSync(join(outside, 'secret.txt'), 'secret');
  symlinkSync(join(outside, 'secret.txt'), join(site, 'secret.txt'));
  symlinkSync(outside, join(site, 'away'));
  symlinkSync('/etc/passwd', join(site, 'passwd'));
  symlinkSync(join(site, 'data', 'inside.txt'), join(site, 'near.txt'));
  symlinkSync(join(site, 'data'), join(site, 'also'));
  const server = await startServer({ root: site, port: 0 });
  t.after(async () => {
    await server.close();
    rmSync(top, { recursive: true, force: true });
  });

  const cases = [
    ['/', 200, 'home'],
    ['/data/inside.txt', 200, 'inside'],
    ['/near.txt', 200, 'inside'],           // a link to a file inside
    ['/also/inside.txt', 200, 'inside'],    // through a link to a folder inside
    ['/secret.txt', 404],                   // a link to a file outside
    ['/away/secret.txt', 404],              // through a link to a folder outside
    ['/away/', 404],
    ['/passwd', 404],
    ['/data', 404],                         // a folder is not a file
    ['/data/', 404],                        // nor has it an index
    ['/../outside/secret.txt', 404],
    ['/%2e%2e/outside/secret.txt', 404],
    ['/missing.txt', 404],
  ];
  for (const [path, status, body] of cases) {
    const got = await get(server.port, path);
    assert.equal(got.status, status, path);
    if (body !== undefined) assert.equal(got.body, body, path);
    if (status === 404) assert.doesNotMatch(got.body, /secret|root:/, path);
  }
});
