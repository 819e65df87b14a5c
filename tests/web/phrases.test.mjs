// The web build carries the Japanese phrase model in its data package and the app reads it there: a check
// card (whose question and answers wrap) is laid out with no word of a missing or malformed model.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, dump, probe, waitForScene, findImage, tapNode,
  bounded } from './harness.mjs';

const env = siteAndProfile();
let chrome;

before(async () => {
  chrome = await launch(env.profile);
});
after(async () => {
  await chrome?.close();
});

test('the page reads the phrase model from its data package', bounded, async () => {
  const { page } = chrome;
  await page.goto(env.server.url);
  await firstFrame(page);
  const groups = await page.evaluate(() => {
    const text = new TextDecoder().decode(Module.FS.readFile('/assets/fonts/budoux-ja.json'));
    return Object.keys(JSON.parse(text)).sort();
  });
  assert.deepEqual(groups, ['BW1', 'BW2', 'BW3', 'TW1', 'TW2', 'TW3', 'TW4', 'UW1', 'UW2', 'UW3', 'UW4', 'UW5',
    'UW6']);

  await waitForScene(page, 'StartScene', 12000);
  for (const [screen, image] of [['MenuScene', 'btn1_blue.png'], ['MenuScene', 'btn_advice_close.png'],
    ['DetailScene', 'btn_check.png']]) {
    const shown = await dump(page);
    const button = findImage(shown, image);
    assert.ok(button, `${image} is on screen`);
    await tapNode(page, shown, button);
    await waitForScene(page, screen, 5000, 31);
  }
  const logs = JSON.parse(await probe(page, 'events')).filter((e) => e.kind === 'log').map((e) => e.text);
  assert.ok(!logs.some((line) => line.includes('phrase model')), `no fault of the model: ${logs.join(' | ')}`);
});
