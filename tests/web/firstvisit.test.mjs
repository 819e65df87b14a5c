// The first visit on a slow network: the page's own splash is on screen at once with a bar that rises, a
// download cut off half-way says so in Japanese and its retry works, a screen whose package is still on its
// way waits on the splash's bar, and an update of one question file
// fetches that package alone and starts offline after it. The last test reports the first visit's and the
// update's times and bytes on "Fast 3G" and "4G" (figures, not asserted).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { startServer } from '../../hosts/web/serve.mjs';
import {
  launch, newProfile, removeProfile, firstFrame, dump, screenOf, figure, bounded, repoRoot, siteDir, serve,
  waitForScene, findNode, tapNode, nextFrames, waitForAsync,
} from './harness.mjs';

// The browser's throttling profiles: download and upload in bytes per second, latency in ms.
const NETWORKS = {
  'Fast 3G': { latency: 560, downloadThroughput: 1.44e6 / 8, uploadThroughput: 0.675e6 / 8 },
  '4G': { latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
};
// The edit of the update: the first question of question4.txt that ends in "か。" ends in "か？".
const EDIT = ['か。', 'か？'];
let editedQuestions = null;

async function throttle(page, network) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...NETWORKS[network] });
  return cdp;
}

// The share of the screenshot's pixels that are (nearly) black.
async function blackShare(page) {
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let black = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 30) black++;
    return black / (d.length / 4);
  }, (await page.screenshot()).toString('base64'));
}

// Waits until the service worker controls the page; with `change`, until a new one has taken over.
function controlled(page, change = false) {
  return page.evaluate((waitForChange) => new Promise((done) => {
    if (!waitForChange && navigator.serviceWorker.controller) {
      navigator.serviceWorker.ready.then(() => done());
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', () => done(), { once: true });
  }), change);
}

// Waits until the worker of the site in `folder` is active (it has its cache, the old one is gone).
function activated(page, folder) {
  const version = /const VERSION = '([0-9a-f]+)'/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1];
  return waitForAsync(page, async (name) => {
    const names = await caches.keys();
    return names.includes(name) && names.filter((n) => n.startsWith('lumora-') && n !== 'lumora-packages').length === 1;
  }, 'lumora-' + version, { timeout: 120000 });
}

// A second version of the site in a new folder: the built one with one question file changed, assembled by
// the same step of the build.
function updatedSite() {
  const build = dirname(siteDir);
  const staged = mkdtempSync(join(tmpdir(), 'lumora-staged-'));
  cpSync(join(build, 'assets'), staged, { recursive: true });
  const question = join(staged, 'data', 'question4.txt');
  const text = readFileSync(question, 'utf8');
  assert.ok(text.includes(EDIT[0]), 'question4.txt has a question to change');
  editedQuestions = text.replace(EDIT[0], EDIT[1]);
  writeFileSync(question, editedQuestions);
  const site = mkdtempSync(join(tmpdir(), 'lumora-site-'));
  execFileSync(existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3', [join(repoRoot, 'hosts', 'web', 'site.py'), 'finish',
    '--shell', join(repoRoot, 'hosts', 'web', 'shell'), '--module', join(build, 'module'), '--staged', staged,
    '--site', site, '--icon-font', join(staged, 'fonts', 'KozGoPro-Bold.otf')],
  { env: { ...process.env, PYTHONDONTWRITEBYTECODE: '1' }, stdio: 'ignore' });
  return site;
}

// Opens a new profile on `url` (network profile optional) without waiting for anything.
async function visit(url, network) {
  const profile = newProfile();
  const chrome = await launch(profile);
  if (network) await throttle(chrome.page, network);
  await chrome.page.goto(url, { waitUntil: 'commit' });
  return { chrome, profile, async close() { await chrome.close(); removeProfile(profile); } };
}

test('on Fast 3G the splash is on screen within a second, its bar rising', bounded, async () => {
  const server = await serve();
  const v = await visit(server.url, 'Fast 3G');
  try {
    const { page } = v.chrome;
    await page.waitForFunction(() => performance.now() >= 1000, null, { timeout: 20000, polling: 50 });
    const share = await blackShare(page);
    const first = await page.evaluate(() => {
      const bar = document.querySelector('#splash progress');
      return bar && { value: bar.value, max: bar.max, shown: !!bar.getBoundingClientRect().width };
    });
    assert.ok(share < 0.05, `${(share * 100).toFixed(1)} % of the page is black after one second`);
    assert.ok(first && first.shown, 'the splash has its progress bar');
    await page.waitForFunction((v0) => document.querySelector('#splash progress').value > v0 + 0.05,
      first.value, { timeout: 30000, polling: 100 });
    await firstFrame(page, 60000);
  } finally {
    await v.close();
    await server.close();
  }
});

// What fails on the first try: the launch package or the module cut off half-way, the module's script refused.
const FAILURES = [
  { what: 'the launch package cut half-way', url: /\/pkg\/launch\.[0-9a-f]+\.data$/, cut: true },
  { what: 'the module cut half-way', url: /\/lumora\.[0-9a-f]+\.wasm$/, cut: true },
  { what: 'the module\'s script refused', url: /\/lumora\.[0-9a-f]+\.js$/, cut: false },
];
for (const failure of FAILURES) {
  test(`${failure.what} says so in Japanese, and the retry starts the app`, bounded, async () => {
    const server = await serve();
    const profile = newProfile();
    const chrome = await launch(profile);
    try {
      const { page } = chrome;
      let failed = 0;
      await page.route(failure.url, async (route) => {
        failed++;
        if (!failure.cut) return route.abort('connectionrefused');
        const response = await route.fetch();
        const body = await response.body();
        return route.fulfill({ response, body: body.subarray(0, body.length >> 1),
          headers: { 'content-type': 'application/octet-stream' } });
      });
      await page.goto(server.url);
      const message = page.locator('#splash-error');
      await message.waitFor({ state: 'visible', timeout: 20000 });
      assert.match(await message.innerText(), /ダウンロードできませんでした/);
      assert.ok(failed >= 1, 'the download was spoilt');
      assert.equal(await page.evaluate(() => window.Module.lumoraFirstFrameMs), undefined, 'the app did not start');

      await page.unroute(failure.url);
      await page.locator('#splash-retry').click();
      await firstFrame(page, 30000);
      assert.equal(screenOf(await dump(page)), 'File');
      assert.ok(await message.isHidden(), 'the message has gone');
    } finally {
      await chrome.close();
      removeProfile(profile);
      await server.close();
    }
  });
}

// Holds the responses of the packages whose names match `pattern` until the returned function is called.
async function holdPackages(page, pattern) {
  let release;
  const released = new Promise((r) => { release = r; });
  await page.route(new RegExp(`/pkg/${pattern}\\.[0-9a-f]+\\.data$`), async (route) => {
    await released;
    await route.continue();
  });
  return release;
}
const splashShown = (page) => page.evaluate(() => !document.getElementById('splash').classList.contains('gone'));

test('the launch screen waits on the bar for the top screen\'s package, a tap for the rest', bounded, async () => {
  const server = await serve();
  const profile = newProfile();
  const chrome = await launch(profile);
  try {
    const { page } = chrome;
    const releaseTop = await holdPackages(page, 'top');
    const releaseRest = await holdPackages(page, 'data-question1');
    await page.goto(server.url);
    await firstFrame(page);
    await page.waitForFunction(() => JSON.parse(Module.lumoraProbe('dump')).frame >= 299, null, { timeout: 20000 });
    await nextFrames(page, 30);
    const held = await dump(page);
    assert.equal(screenOf(held), 'File', 'the launch screen stays');
    assert.equal(held.frame, 299, 'at its last frame');
    assert.ok(await splashShown(page), 'the splash and its bar are back');

    releaseTop();
    await waitForScene(page, 'StartScene');
    assert.ok(!(await splashShown(page)), 'the splash goes with the top screen');
    const top = await dump(page);
    const shown = [];
    findNode(top, (n) => { if (n.image) shown.push(n.image); return false; });
    // A name that is no file is a sprite-sheet frame; its sheet is a file of the top package.
    const late = await page.evaluate((names) => names.flatMap((name) => Module.lumoraLoader.boot.packages
      .filter((p) => !['launch', 'top'].includes(p.name) && p.files.some(([path]) => path.endsWith('/' + name)))
      .map((p) => `${name} (${p.name})`)), shown);
    assert.ok(shown.length > 10, 'the top screen shows its pictures');
    assert.deepEqual(late, [], 'every picture of the top screen comes with the launch or top package');
    await tapNode(page, top, findNode(top, (n) => n.tag === 100));
    await nextFrames(page, 30);
    assert.equal(screenOf(await dump(page)), 'StartScene', 'the tap waits');
    assert.ok(await splashShown(page), 'on the splash');

    releaseRest();
    await waitForScene(page, 'MenuScene');
    assert.ok(!(await splashShown(page)));
  } finally {
    await chrome.close();
    removeProfile(profile);
    await server.close();
  }
});

test('an update of one question file fetches its package alone, and starts offline after it', bounded, async () => {
  const first = await serve();
  const profile = newProfile();
  let chrome = await launch(profile);
  const site2 = updatedSite();
  let second;
  try {
    await chrome.page.goto(first.url);
    await firstFrame(chrome.page);
    await controlled(chrome.page);
    const port = first.port;
    await first.close();

    second = await startServer({ root: site2, port });
    const changing = controlled(chrome.page, true);
    await chrome.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await changing;
    const boot = JSON.parse(readFileSync(join(site2, 'index.html'), 'utf8')
      .match(/<script type="application\/json" id="lumora-boot">(.*?)<\/script>/s)[1]);
    const changed = '/' + boot.packages.find((p) => p.name === 'data-question4').url;
    const full = second.stats.requests.filter((r) => r.status === 200).map((r) => r.path).sort();
    assert.deepEqual(full, ['/', '/sw.js', changed].sort(), 'only the page, the worker and the changed package');
    figure('update of one question file', (second.stats.bytes / 1e3).toFixed(1), 'kB', '< 100 kB');

    await second.close();
    await chrome.close();
    chrome = await launch(profile);
    await chrome.page.goto(first.url);
    await firstFrame(chrome.page);
    assert.equal(screenOf(await dump(chrome.page)), 'File', 'the launch screen with no network');
    await chrome.page.waitForFunction(() =>
      Module.lumoraLoader.arrived.size === Module.lumoraLoader.boot.packages.length, null, { timeout: 20000 });
    const question = await chrome.page.evaluate(() =>
      new TextDecoder().decode(Module.FS.readFile('/assets/data/question4.txt')));
    assert.equal(question, editedQuestions, 'the new question file is the one in use');
    const kept = await chrome.page.evaluate(async () =>
      (await (await caches.open('lumora-packages')).keys()).map((r) => new URL(r.url).pathname));
    assert.equal(kept.filter((p) => p.includes('data-question4')).length, 1, 'the old package was dropped');
  } finally {
    await chrome.close();
    removeProfile(profile);
    await second?.close();
  }
});

// Times (ms since navigation) of the splash's first paint, the launch screen and the top screen, and the
// bytes the server sent until the worker controlled the page.
async function timings(page) {
  await firstFrame(page, 90000);
  await page.waitForFunction(() => {
    const d = JSON.parse(Module.lumoraProbe('dump'));
    const layer = d.scene && (d.scene.children || [])[0];
    if ((layer ? layer.type : '') !== 'StartScene') return false;
    window.lumoraTopMs = window.lumoraTopMs || performance.now();
    return true;
  }, null, { timeout: 90000, polling: 100 });
  return page.evaluate(() => ({
    splash: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
    launch: Module.lumoraFirstFrameMs,
    top: window.lumoraTopMs,
  }));
}

for (const network of Object.keys(NETWORKS)) {
  test(`figures of the first visit and of an update on ${network}`, { timeout: 240000 }, async () => {
    const site2 = process.env.LUMORA_WEB_SITE_UPDATE || updatedSite();
    const first = await serve();
    const v = await visit(first.url, network);
    let second;
    try {
      const t = await timings(v.chrome.page);
      await controlled(v.chrome.page);
      const label = `${network}, first visit`;
      figure(`${label}: splash painted`, Math.round(t.splash), 'ms', network === 'Fast 3G' ? '< 1000 ms' : '-');
      figure(`${label}: launch screen`, Math.round(t.launch), 'ms', network === 'Fast 3G' ? '< 5000 ms' : '-');
      figure(`${label}: top screen`, Math.round(t.top), 'ms', network === 'Fast 3G' ? 'launch + 5000 ms' : '-');
      figure(`${label}: bytes moved`, (first.stats.bytes / 1e6).toFixed(2), 'MB', '< 3 MB');
      const port = first.port;
      await first.close();

      second = await startServer({ root: site2, port });
      const { page } = v.chrome;
      await page.reload({ waitUntil: 'commit' });
      const u = await timings(page);
      await activated(page, site2);
      const label2 = `${network}, visit that finds an update`;
      figure(`${label2}: splash painted`, Math.round(u.splash), 'ms', '-');
      figure(`${label2}: launch screen`, Math.round(u.launch), 'ms', '-');
      figure(`${label2}: top screen`, Math.round(u.top), 'ms', '-');
      figure(`${label2}: bytes moved`, (second.stats.bytes / 1e3).toFixed(1), 'kB', '< 100 kB');
    } finally {
      await v.close();
      await first.close();
      await second?.close();
    }
  });
}
