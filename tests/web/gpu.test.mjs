// The page draws on WebGL 2 with the GPU renderer: its frames agree with the software renderer's at the
// judged frame sizes (the table of tests/e2e/gpu/screens.json, stepped through probes), a lost context is
// covered by the software renderer and, restored, draws the same screen on the GPU again, and a browser
// that gives no WebGL 2 context gets the software renderer, said once in the log.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, siteAndProfile, firstFrame, probe, dump, screenOf, waitForScene, repoRoot, bounded } from './harness.mjs';

const env = siteAndProfile();
let chrome;
const table = JSON.parse(readFileSync(join(repoRoot, 'tests', 'e2e', 'gpu', 'screens.json'), 'utf8'));
// Canvas sizes in device pixels, as CSS size and device pixel ratio.
const FRAMES = [
  { name: '1080x1920', width: 360, height: 640, ratio: 3 },
  { name: '1170x2532', width: 390, height: 844, ratio: 3 },
  { name: '1536x2048', width: 768, height: 1024, ratio: 2 },
];

before(async () => {
  chrome = await launch(env.profile);
});
after(async () => {
  await chrome?.close();
});

// Opens the app afresh (new records) at `frame` and waits for its first frame; returns the log lines.
async function openAt(page, frame) {
  const cdp = await chrome.context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride',
    { width: frame.width, height: frame.height, deviceScaleFactor: frame.ratio, mobile: false });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(env.server.url);
  await firstFrame(page);  // the first load's log lines have all come by then
  await page.evaluate(() => new Promise((r) => { const q = indexedDB.deleteDatabase('lumora'); q.onsuccess = q.onerror = q.onblocked = r; }));
  log.length = 0;  // only the lines of the page opened afresh
  await page.goto(env.server.url);
  await firstFrame(page);
  // Every asset package is in (the probes step the app past the screens that wait for them).
  await page.waitForFunction(() => Module.lumoraLoader.arrived.size === Module.lumoraLoader.boot.packages.length,
    null, { timeout: 20000 });
  return { cdp, log };
}

test('the GPU and the software renderer agree on every screen of the table', { timeout: 600000 }, async () => {
  for (const frame of FRAMES) {
    const page = await chrome.context.newPage();
    const { cdp } = await openAt(page, frame);
    try {
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, Module.lumoraRenderer]);
      assert.equal(`${size[0]}x${size[1]}`, frame.name);
      assert.equal(size[2], 'gpu', 'the page draws on the GPU');
      await page.evaluate(() => Module._lumora_hold(1));
      for (const row of table) {
        for (const command of row.commands) {
          const out = await probe(page, command);
          assert.ok(!out.startsWith('error'), `${frame.name} ${row.name}: '${command}' ${out}`);
        }
        const a = await page.evaluate(() => Module.lumoraAgreement());
        console.log(`# ${frame.name} ${row.name.padEnd(16)} ${(a.within * 100).toFixed(3)} % within 8, worst 4x4 block ${a.worstBlock}`);
        assert.ok(a.within >= 0.99 && a.worstBlock <= 32, `${frame.name} ${row.name}: ${JSON.stringify(a)}`);
      }
    } finally {
      await cdp.detach().catch(() => {});
      await page.close();
    }
  }
});

test('a lost WebGL context is drawn over by the software renderer, and restored draws the same screen', bounded, async () => {
  const page = await chrome.context.newPage();
  const { log } = await openAt(page, FRAMES[0]);
  try {
    await waitForScene(page, 'StartScene');
    await page.evaluate(() => Module._lumora_hold(1));
    const before = await page.evaluate(() => Module.lumoraAgreement());
    assert.ok(before.gpu && before.within >= 0.99, JSON.stringify(before));
    await page.evaluate(() => { window.lumoraLoser = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); window.lumoraLoser.loseContext(); });
    await page.waitForFunction(() => Module.lumoraRenderer === 'software', null, { timeout: 5000 });
    await page.evaluate(() => Module._lumora_hold(0));
    // While lost the software renderer's frames are shown over the canvas.
    await page.waitForFunction(() => {
      const el = document.getElementById('screen-software');
      if (!el || el.hidden || el.width !== Module.canvas.width) return false;
      const px = el.getContext('2d').getImageData(el.width >> 1, el.height >> 1, 1, 1).data;
      return px[0] + px[1] + px[2] > 0;
    }, null, { timeout: 5000, polling: 'raf' });
    assert.equal(screenOf(await dump(page)), 'StartScene');
    await page.evaluate(() => window.lumoraLoser.restoreContext());
    await page.waitForFunction(() => Module.lumoraRenderer === 'gpu', null, { timeout: 5000 });
    await page.evaluate(() => Module._lumora_hold(1));
    const again = await page.evaluate(() => Module.lumoraAgreement());
    assert.ok(again.gpu && again.within >= 0.99 && again.worstBlock <= 32, `after the restore: ${JSON.stringify(again)}`);
    assert.equal(screenOf(await dump(page)), 'StartScene');
    assert.equal(await page.evaluate(() => document.getElementById('screen-software').hidden), true);
    assert.equal(log.filter((l) => l.includes('the WebGL context was lost')).length, 1, log.join('\n'));
    assert.ok(log.some((l) => l.includes('the WebGL context is back')), log.join('\n'));
  } finally {
    await page.close();
  }
});

test('without WebGL 2 the page draws with the software renderer and says so once', bounded, async () => {
  const page = await chrome.context.newPage();
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const { log } = await openAt(page, FRAMES[0]);
  try {
    assert.equal(await page.evaluate(() => Module.lumoraRenderer), 'software');
    await waitForScene(page, 'StartScene');
    const centre = await page.evaluate(() => {
      const px = Module.canvas.getContext('2d').getImageData(Module.canvas.width >> 1, 100, 1, 1).data;
      return px[0] + px[1] + px[2];
    });
    assert.ok(centre > 0, 'the software renderer draws on the canvas');
    assert.equal(log.filter((l) => l.includes('no WebGL 2 context: drawing with the software renderer')).length, 1,
      log.join('\n'));
  } finally {
    await page.close();
  }
});
