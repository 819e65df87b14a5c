// Keyboard play and the screen-reader mirror in the page: the accessibility tree Chromium exposes for each
// screen (roles and names), a press through an accessible button, the live region, keys in the page, and
// the mirror's cost per changed and unchanged frame.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, waitForScene, nextFrames, figure } from './harness.mjs';

const env = siteAndProfile();
let chrome;

before(async () => {
  chrome = await launch(env.profile);
  await chrome.page.goto(env.server.url);
  await firstFrame(chrome.page);
  await waitForScene(chrome.page, 'StartScene', 12000);
});
after(async () => {
  await chrome?.close();
});

// The mirror's part of the tree Chromium exposes to screen readers: [role, name] of every button and
// text, in document order.
async function accessTree(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const mirror = nodes.find((n) => n.name?.value === 'Lumora 中学理科');
    assert.ok(mirror, 'the mirror is in the accessibility tree');
    const out = [];
    const walk = (node) => {
      if (!node) return;
      const role = node.role?.value;
      if (!node.ignored && role === 'button') {
        out.push(['button', node.name.value]);
        return;
      }
      if (!node.ignored && role === 'StaticText') out.push(['text', node.name.value]);
      for (const id of node.childIds || []) walk(byId.get(id));
    };
    walk(mirror);
    return out;
  } finally {
    await cdp.detach();
  }
}

const buttons = (tree) => tree.filter(([role]) => role === 'button').map(([, name]) => name);
const texts = (tree) => tree.filter(([role]) => role === 'text').map(([, name]) => name);

// Presses a key in the page as a keyboard would, then lets the app run the tap it makes.
async function key(page, name) {
  await page.keyboard.press(name);
  await nextFrames(page, 4);
}

test('the top screen: its buttons in reading order, with their names, and its texts', async () => {
  const { page } = chrome;
  await page.waitForFunction(() => Module.lumoraMirror.tree !== null, null, { timeout: 5000 });
  const tree = await accessTree(page);
  assert.deepEqual(buttons(tree), ['生物', '物理', '化学', '地学', '設定', 'にがてリスト',
    'このアプリのストアページ', 'Tessaly のストアページ', 'Orvine のストアページ', 'アプリの情報']);
  assert.equal(texts(tree).filter((t) => t === '0%').length, 4, 'the four score percentages');
});

test('the mirror costs under 1 ms for a changed frame and under 0.05 ms for an unchanged one', async () => {
  const { page } = chrome;
  const cost = await page.evaluate(() => ({
    changed: Module._lumora_mirror_cost(200, 1),
    unchanged: Module._lumora_mirror_cost(2000, 0),
  }));
  figure('mirror cost per changed frame (top screen, tree rebuilt and the page updated)', cost.changed.toFixed(3),
    'ms', '< 1 ms');
  figure('mirror cost per unchanged frame (top screen)', cost.unchanged.toFixed(4), 'ms', '< 0.05 ms');
  assert.ok(cost.changed < 1, `${cost.changed} ms`);
  assert.ok(cost.unchanged < 0.05, `${cost.unchanged} ms`);
});

test('Tab moves the focus ring and the page focus together; Enter presses the focused button', async () => {
  const { page } = chrome;
  await key(page, 'Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), '生物');
  await key(page, 'Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'アプリの情報');
  await key(page, 'Enter');
  await waitForScene(page, 'InfoScene', 5000);
  assert.deepEqual(buttons(await accessTree(page)), ['とじる', 'エラーを報告する']);
  await key(page, 'Escape');
  await waitForScene(page, 'StartScene', 5000);
});

test('a press of an accessible button presses the app\'s button; the dialog covers what is behind it', async () => {
  const { page } = chrome;
  await page.evaluate(() => [...document.querySelectorAll('#mirror button')].find((b) => b.textContent === '設定').click());
  await waitForScene(page, 'Setting', 5000);
  const settings = buttons(await accessTree(page));
  assert.deepEqual(settings.slice(0, 2), ['もどる', '生物の記録の削除']);
  await page.evaluate(() => [...document.querySelectorAll('#mirror button')].find((b) => b.textContent === '物理の記録の削除').click());
  await nextFrames(page, 4);
  const dialog = await accessTree(page);
  assert.deepEqual(buttons(dialog), ['とじる', 'はい', 'いいえ']);
  assert.deepEqual(texts(dialog), ['記録を消しますか？']);
  await key(page, 'n');
  assert.ok(buttons(await accessTree(page)).includes('もどる'), 'no closes the dialog');
  await key(page, 'Escape');
  await waitForScene(page, 'StartScene', 5000);
});
