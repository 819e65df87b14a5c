// The app in the browser: the launch screen, then the top screen after 5 s of 60 Hz frames, on a canvas at
// the device's pixel ratio; a tap on the settings button opens settings; a hidden page stops the frames.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, dump, waitForScene, findImage, tapNode,
  nextFrames, figure, screenOf, findText, records, bounded } from './harness.mjs';

const env = siteAndProfile();
let chrome;

before(async () => {
  chrome = await launch(env.profile);
});
after(async () => {
  await chrome?.close();
});

test('launch screen, then the top screen after 5 s', bounded, async () => {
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

test('the app steps 60 frames a second', bounded, async () => {
  const { page } = chrome;
  const rate = await page.evaluate(() => new Promise((done) => {
    const frameNow = () => JSON.parse(Module.lumoraProbe('dump')).frame;
    const f0 = frameNow();
    const t0 = performance.now();
    setTimeout(() => done((frameNow() - f0) / ((performance.now() - t0) / 1000)), 1000);
  }));
  assert.ok(rate > 54 && rate < 63, `${rate.toFixed(1)} frames a second`);
});

test('a tap on the settings button opens settings', bounded, async () => {
  const { page } = chrome;
  await waitForScene(page, 'StartScene');
  const top = await dump(page);
  const button = findImage(top, 'btn_setting.png');
  assert.ok(button, 'the top screen shows the settings button');
  await tapNode(page, top, button);
  await waitForScene(page, 'Setting', 5000);

  // The first touch started Web Audio, and the tap's sound decodes from the packaged assets.
  const audio = await page.evaluate(async () => {
    const sound = Module.lumoraAudio;
    const buffer = await sound.buffer(Module.lumoraProbe('events').includes('bubble.mp3')
      ? '/assets/sound/bubble.mp3' : '/assets/sound/missing.mp3');
    return { state: sound.ctx && sound.ctx.state, seconds: buffer ? buffer.duration : 0 };
  });
  assert.equal(audio.state, 'running');
  assert.ok(audio.seconds > 0.05, `the button sound decodes (${audio.seconds} s)`);
});

test('an address opens in a new tab without access to the app', bounded, async () => {
  const { page } = chrome;
  await waitForScene(page, 'Setting');
  await page.evaluate(() => {
    window.lumoraOpened = [];
    window.open = (...args) => {
      window.lumoraOpened.push(args);
      return null;
    };
  });
  const settings = await dump(page);
  const link = findText(settings, 'エラーの報告');
  assert.ok(link, 'the settings screen lists the error report link');
  await tapNode(page, settings, link);
  const opened = await page.waitForFunction(() => window.lumoraOpened.length > 0 && window.lumoraOpened, null,
    { timeout: 5000 }).then((h) => h.jsonValue());
  assert.equal(opened.length, 1);
  const [url, target, features] = opened[0];
  assert.match(url, /^https?:\/\//);
  assert.equal(target, '_blank');
  assert.ok(features.split(',').includes('noopener'), features);
});

test('a record the app writes (the music switch) is there after a reload', bounded, async () => {
  const { page } = chrome;
  await waitForScene(page, 'Setting');
  const settings = await dump(page);
  const on = findImage(settings, 'switch-on.png');
  assert.ok(on, 'the music switch shows on');
  await tapNode(page, settings, on);
  await page.waitForFunction(() => JSON.parse(Module.lumoraProbe('store')).bgmOff?.value === true, null,
    { timeout: 5000 });
  await page.waitForFunction(() => Module.lumoraRecords.windows.pending === 0, null, { timeout: 5000 });
  await page.reload();
  await firstFrame(page);
  assert.deepEqual((await records(page)).bgmOff, { type: 'bool', value: true });
});

test('a hidden page is the app in the background: no frames run until it is shown', bounded, async () => {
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
