// The app in the browser: the launch screen, then the top screen after 5 s of 60 Hz frames, on a canvas at
// the device's pixel ratio; a tap on the settings button opens settings; a hidden page stops the frames.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, dump, waitForScene, findImage, tapNode,
  nextFrames, figure, screenOf } from './harness.mjs';

const env = siteAndProfile();
let chrome;

before(async () => {
  chrome = await launch(env.profile);
});
after(async () => {
  await chrome?.close();
});

test('launch screen, then the top screen after 5 s', async () => {
  const { page } = chrome;
  await page.goto(env.server.url);
  const firstMs = await firstFrame(page);
  figure('time to first frame (localhost, first visit)', firstMs.toFixed(0), 'ms', '< 1500 ms');
  assert.ok(firstMs < 1500, `first frame after ${firstMs} ms`);
  const launchScreen = await dump(page);
  assert.equal(screenOf(launchScreen), 'File');
  assert.ok(findImage(launchScreen, 'coverImg-568h.png'), 'the launch image is shown');

  const canvas = await page.evaluate(() => ({
    width: Module.canvas.width, height: Module.canvas.height,
    cssWidth: Module.canvas.clientWidth, cssHeight: Module.canvas.clientHeight, ratio: devicePixelRatio,
    innerWidth, innerHeight,
  }));
  assert.equal(canvas.ratio, 2);
  assert.equal(canvas.cssWidth, canvas.innerWidth, 'the canvas fills the window');
  assert.equal(canvas.cssHeight, canvas.innerHeight, 'the canvas fills the window');
  assert.equal(canvas.width, canvas.cssWidth * 2);
  assert.equal(canvas.height, canvas.cssHeight * 2);
  assert.deepEqual(launchScreen.visibleSize.map(Math.round),
    [Math.round(320 * canvas.width / canvas.height), 320], 'the metrics follow the canvas');

  const top = await page.waitForFunction((screenOfText) => {
    const screen = new Function('return ' + screenOfText)();
    const d = JSON.parse(Module.lumoraProbe('dump'));
    return screen(d) === 'StartScene' ? { frame: d.frame, at: performance.now() } : null;
  }, screenOf.toString(), { timeout: 12000, polling: 'raf' }).then((h) => h.jsonValue());
  const seconds = (top.at - firstMs) / 1000;
  assert.ok(top.frame >= 300 && top.frame <= 302, `top screen in frame ${top.frame}`);
  assert.ok(seconds > 4.7 && seconds < 6.5, `top screen ${seconds.toFixed(2)} s after the first frame`);
});

test('the app steps 60 frames a second', async () => {
  const { page } = chrome;
  const rate = await page.evaluate(() => new Promise((done) => {
    const frameNow = () => JSON.parse(Module.lumoraProbe('dump')).frame;
    const f0 = frameNow();
    const t0 = performance.now();
    setTimeout(() => done((frameNow() - f0) / ((performance.now() - t0) / 1000)), 1000);
  }));
  assert.ok(rate > 54 && rate < 63, `${rate.toFixed(1)} frames a second`);
});

test('a tap on the settings button opens settings', async () => {
  const { page } = chrome;
  await waitForScene(page, 'StartScene');
  const top = await dump(page);
  const button = findImage(top, 'btn_setting.png');
  assert.ok(button, 'the top screen shows the settings button');
  await tapNode(page, top, button);
  await waitForScene(page, 'Setting', 5000);
});

test('a hidden page is the app in the background: no frames run until it is shown', async () => {
  const { page } = chrome;
  const frameNow = async () => (await dump(page)).frame;
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hiddenAt = await frameNow();
  await nextFrames(page, 30);
  assert.equal(await frameNow(), hiddenAt, 'no frame ran while hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await nextFrames(page, 30);
  const resumed = await frameNow();
  assert.ok(resumed > hiddenAt && resumed < hiddenAt + 50, `frames resumed where they were (${hiddenAt} -> ${resumed})`);
});
