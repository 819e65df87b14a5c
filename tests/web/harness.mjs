// Shared pieces of the browser tests: the system's Chromium started with a profile of our own and driven
// over the DevTools protocol, the site served from 127.0.0.1, and helpers that read the app through the
// page's probe (the headless driver's commands) and touch it with real pointer events.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';
import { startServer } from '../../hosts/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '..', '..');
// Options of every browser test: a bound on its run, so a browser that hangs fails the test instead of the run.
export const bounded = { timeout: 120000 };
// The site folder the web build assembled (LUMORA_WEB_SITE overrides).
export const siteDir = process.env.LUMORA_WEB_SITE || join(repoRoot, 'build', 'web', 'hosts', 'web', 'site');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH (Debian package chromium); set CHROMIUM to its path');
  }
}

export function serve() {
  if (!existsSync(join(siteDir, 'index.html'))) throw new Error(`no web build in ${siteDir}; run scripts/web --no-serve`);
  return startServer({ root: siteDir, port: 0 });
}

// Hooks for a test file: the site served and a new browser profile, both in the returned object while the
// file's tests run, then closed and removed.
export function siteAndProfile() {
  const env = { profile: newProfile() };
  before(async () => {
    env.server = await serve();
  });
  after(async () => {
    await env.server?.close();
    if (env.profile) removeProfile(env.profile);
  });
  return env;
}

// A new empty profile folder; removed by removeProfile().
export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'lumora-web-'));
}
// The browser may still be writing into the profile for a moment after it closed (a non-empty folder then),
// so removal is retried for a while; a profile that still cannot be removed is left in the temporary folder
// with a line saying so, since it is not what the tests are about.
export function removeProfile(dir) {
  try {
    rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  } catch (error) {
    console.log(`# could not remove the browser profile ${dir}: ${error.code ?? error.message}`);
  }
}

// Starts Chromium on `profile` and connects to it. Resolves to {browser, context, page, kill(), close()}.
export async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions', '--no-default-browser-check',
    '--password-store=basic', '--use-mock-keychain', '--mute-audio', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
    // A portrait window (headless Chromium makes a window at least 500 wide, its page some 140 less high
    // than the window), so that the page is no wider than 3:4 and the canvas fills it.
    '--window-size=500,960', '--force-device-scale-factor=2', 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolveEndpoint, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not open its DevTools port:\n' + text)), 30000);
    proc.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolveEndpoint(m[1]);
      }
    });
    proc.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`chromium exited (${code}) before it listened:\n${text}`));
    });
  });
  proc.stderr.resume();
  const exited = new Promise((r) => proc.once('exit', r));
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  return {
    browser,
    context,
    page,
    // SIGKILL to the browser process, as the system would kill it: no shutdown, no flush.
    async kill() {
      proc.kill('SIGKILL');
      await exited;
    },
    async close() {
      await browser.close().catch(() => {});
      if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGKILL');
      await exited;
    },
  };
}

// Starts Chromium on `profile`, opens `url` and waits for the app's first frame; resolves to launch()'s object.
export async function openApp(profile, url) {
  const chrome = await launch(profile);
  try {
    await chrome.page.goto(url);
    await firstFrame(chrome.page);
  } catch (e) {
    await chrome.close();
    throw e;
  }
  return chrome;
}

// Waits until the app's first frame is on the canvas; returns the page's time of it (ms since navigation).
export async function firstFrame(page, timeout = 15000) {
  await page.waitForFunction(() => window.Module && Module.lumoraFirstFrameMs !== undefined, null,
    { timeout, polling: 'raf' });
  return page.evaluate(() => Module.lumoraFirstFrameMs);
}

// Polls `predicate` (it may be async) in the page until it returns a truthy value, and returns that value;
// page.waitForFunction() takes the promise an async predicate returns for a truthy value and does not wait.
export async function waitForAsync(page, predicate, arg = null, { timeout = 20000, interval = 100 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(predicate, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`waitForAsync: still false after ${timeout} ms`);
    await new Promise((r) => setTimeout(r, interval));
  }
}

// One headless-driver command run in the page.
export function probe(page, command) {
  return page.evaluate((c) => Module.lumoraProbe(c), command);
}
export async function dump(page) {
  return JSON.parse(await probe(page, 'dump'));
}
export async function records(page) {
  return JSON.parse(await probe(page, 'store'));
}

// The screen a dump shows: the type of the running scene's first layer (or of the scene itself).
export function screenOf(sceneDump) {
  const scene = sceneDump.scene;
  if (!scene) return null;
  const layer = (scene.children || [])[0];
  return scene.type === 'Scene' && layer ? layer.type : scene.type;
}

// Waits until the running scene (the incoming one during a fade) shows the screen `type`, and then until
// `settleFrames` more app frames have run (31 lets a scene fade finish, during which touches are dropped).
export async function waitForScene(page, type, timeout = 10000, settleFrames = 31) {
  await page.waitForFunction(([t, screenOfText, settle]) => {
    const screen = new Function('return ' + screenOfText)();
    const d = JSON.parse(Module.lumoraProbe('dump'));
    if (screen(d) !== t) {
      window.lumoraSeen = undefined;
      return false;
    }
    if (!window.lumoraSeen || window.lumoraSeen.type !== t) window.lumoraSeen = { type: t, frame: d.frame };
    return d.frame >= window.lumoraSeen.frame + settle;
  }, [type, screenOf.toString(), settleFrames], { timeout, polling: 'raf' });
}

// The first visible node (in drawing order, whole ancestor chain visible) for which `match` holds, or null.
export function findNode(sceneDump, match) {
  const walk = (node) => {
    if (!node || !node.visible) return null;
    if (match(node)) return node;
    for (const child of node.children || []) {
      const hit = walk(child);
      if (hit) return hit;
    }
    return null;
  };
  return walk(sceneDump.scene);
}
export const findImage = (sceneDump, image) => findNode(sceneDump, (n) => n.image === image);
export const findText = (sceneDump, text) => findNode(sceneDump, (n) => n.text === text);

// Taps the centre of `node`'s world box with the mouse, a frame between press and release.
export async function tapNode(page, sceneDump, node) {
  const [x0, y0, x1, y1] = node.world;
  const [ox, oy] = sceneDump.visibleOrigin;
  const [vw, vh] = sceneDump.visibleSize;
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const x = rect.left + (((x0 + x1) / 2 - ox) / vw) * rect.width;
  const y = rect.top + rect.height - (((y0 + y1) / 2 - oy) / vh) * rect.height;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await nextFrames(page, 2);
  await page.mouse.up();
}

// Resolves after `n` animation frames of the page.
export function nextFrames(page, n) {
  return page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

// Prints a measured figure for the closing note.
export function figure(name, value, unit, target) {
  console.log(`figure: ${name} = ${value} ${unit} (target ${target})`);
}
