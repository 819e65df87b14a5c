// Keyboard play and the screen-reader mirror in the page: the accessibility tree Chromium exposes for each
// screen (roles and names), a press through an accessible button, the live region, keys in the page, and
// the mirror's cost per changed and unchanged frame.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, waitForScene, nextFrames, figure, bounded } from './harness.mjs';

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

// Clicks the mirror's button named `name`, as a screen reader's activation does.
async function activate(page, name) {
  const found = await page.evaluate((n) => {
    const button = [...document.querySelectorAll('#mirror button')].find((b) => b.textContent === n);
    if (button) button.click();
    return !!button;
  }, name);
  assert.ok(found, `the mirror has a button ${name}`);
  await nextFrames(page, 4);
}

// Waits until the mirror shows a button named `name`.
async function mirrorButton(page, name, timeout = 8000) {
  await page.waitForFunction((n) => [...document.querySelectorAll('#mirror button')].some((b) => b.textContent === n),
    name, { timeout, polling: 'raf' });
}

// What the live region has said so far.
const said = (page) => page.evaluate(() => [...Module.lumoraMirror.said]);

// Presses a key in the page as a keyboard would, then lets the app run the tap it makes.
async function key(page, name) {
  await page.keyboard.press(name);
  await nextFrames(page, 4);
}

test('the top screen: its buttons in reading order with their names, and its texts', bounded, async () => {
  const { page } = chrome;
  await page.waitForFunction(() => Module.lumoraMirror.tree !== null, null, { timeout: 5000 });
  const tree = await accessTree(page);
  assert.deepEqual(buttons(tree), ['生物', '物理', '化学', '地学', '設定', 'にがてリスト',
    'このアプリのストアページ', 'Tessaly のストアページ', 'Orvine のストアページ', 'アプリの情報']);
  assert.equal(texts(tree).filter((t) => t === '0%').length, 4, 'the four score percentages');
});

// The mirror's mean cost on the screen shown now: per changed frame (fingerprint, tree rebuilt, sent and the
// page's elements updated) and per unchanged frame (the fingerprint alone), over many runs. Reported as figures
// against their targets, not asserted: a time depends on what else the machine is doing.
async function mirrorCost(page, screen) {
  const cost = await page.evaluate(() => ({
    changed: Module._lumora_mirror_cost(200, 1),
    unchanged: Module._lumora_mirror_cost(2000, 0),
  }));
  figure(`mirror cost per changed frame (${screen})`, cost.changed.toFixed(3), 'ms', '< 1 ms');
  figure(`mirror cost per unchanged frame (${screen})`, cost.unchanged.toFixed(4), 'ms', '< 0.05 ms');
  assert.ok(Number.isFinite(cost.changed) && Number.isFinite(cost.unchanged), 'the mirror was measured');
}

test('the mirror\'s cost per changed and per unchanged frame is measured', bounded, async () => {
  await mirrorCost(chrome.page, 'top screen');
});

test('Tab moves the focus ring and the page focus together; Enter presses the focused button', bounded, async () => {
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

test('an accessible button presses the app\'s button; the dialog covers what is behind it', bounded, async () => {
  const { page } = chrome;
  await activate(page, '設定');
  await waitForScene(page, 'Setting', 5000);
  const settings = buttons(await accessTree(page));
  assert.deepEqual(settings.slice(0, 2), ['もどる', '生物の記録の削除']);
  await activate(page, '物理の記録の削除');
  const dialog = await accessTree(page);
  assert.deepEqual(buttons(dialog), ['とじる', 'はい', 'いいえ']);
  assert.deepEqual(texts(dialog), ['記録を消しますか？']);
  await key(page, 'n');
  assert.ok(buttons(await accessTree(page)).includes('もどる'), 'no closes the dialog');
  await key(page, 'Escape');
  await waitForScene(page, 'StartScene', 5000);
});

test('the chapter menu: its section buttons by name, and the chapter titles as text', bounded, async () => {
  const { page } = chrome;
  await activate(page, '生物');
  await waitForScene(page, 'MenuScene', 5000);
  if (buttons(await accessTree(page)).includes('アドバイスをとじる')) await activate(page, 'アドバイスをとじる');
  await nextFrames(page, 4);
  const tree = await accessTree(page);
  assert.deepEqual(buttons(tree).slice(0, 5),
    ['にがてリスト', 'もどる', '生物の1-1の記録を消す', '生物の1-1をチェック', '生物の1-1をテスト']);
  assert.ok(texts(tree).includes('植物の生活と種類'), 'the first chapter title is read');
  await mirrorCost(page, 'chapter menu');
});

test('a check card before and after its answer is shown', bounded, async () => {
  const { page } = chrome;
  await activate(page, '生物の1-1をチェック');
  await waitForScene(page, 'DetailScene', 5000);
  await mirrorButton(page, '覚えた');
  const card = await accessTree(page);
  assert.deepEqual(buttons(card), ['にがてリスト', 'もどる', '覚えた', 'わからない']);
  const question = (await said(page)).at(-1);
  assert.ok(question && texts(card).includes(question), `the card's question is read and announced: ${question}`);
  await nextFrames(page, 60);
  await key(page, 'f');
  await mirrorButton(page, 'つぎへ');
  const revealed = await accessTree(page);
  assert.deepEqual(buttons(revealed), ['にがてリスト', 'もどる', 'つぎへ']);
  assert.ok(texts(revealed).length > texts(card).length - 2, 'the commentary is read');
  await key(page, 'Escape');
  await waitForScene(page, 'MenuScene', 5000);
});

test('a test question answered through an accessible button, then one by the keyboard, then the result', bounded,
  async () => {
    const { page } = chrome;
    await activate(page, '生物の1-1をテスト');
    await waitForScene(page, 'TestScene', 5000);
    await page.waitForFunction(() => Module.lumoraMirror.tree.items.filter((i) => i.kind === 'button').length === 6,
      null, { timeout: 8000, polling: 'raf' });
    const question = await accessTree(page);
    const answers = buttons(question).slice(2);
    assert.equal(answers.length, 4, 'four answers named by their text');
    assert.ok(answers.every((a) => a.length > 1 && a !== 'もどる'), answers.join(' / '));
    const asked = (await said(page)).at(-1);
    assert.ok(texts(question).includes(asked), `the question is read and announced: ${asked}`);
    assert.ok(texts(question).some((t) => /^残り\d+秒$/.test(t)), 'the timer\'s seconds are read');
    await mirrorCost(page, 'test question');

    const before = (await said(page)).length;
    await activate(page, answers[0]);
    await page.waitForFunction((n) => Module.lumoraMirror.said.length > n, before, { timeout: 3000 });
    const judged = (await said(page))[before];
    assert.match(judged, /^(正解|不正解。正解は .+)$/, 'the judgement is announced politely');
    const live = await page.evaluate(() => ({
      polite: document.getElementById('announce').getAttribute('aria-live'),
      last: document.getElementById('announce').lastElementChild.textContent,
    }));
    assert.equal(live.polite, 'polite');
    assert.ok((await said(page)).includes(live.last));

    // The next question, played with the keyboard: its answers are pressed by their slot keys.
    await page.waitForFunction((n) => Module.lumoraMirror.said.length > n + 1, before, { timeout: 5000 });
    const count = (await said(page)).length;
    await key(page, '2');
    await page.waitForFunction((n) => Module.lumoraMirror.said.length > n, count, { timeout: 3000 });
    assert.match((await said(page))[count], /^(正解|不正解。正解は .+)$/);

    for (let i = 0; i < 40 && !buttons(await accessTree(page)).includes('もう一度チャレンジ'); ++i) {
      await nextFrames(page, 70);
      await key(page, '1');
    }
    await mirrorButton(page, 'もう一度チャレンジ');
    const result = await accessTree(page);
    assert.deepEqual(buttons(result), ['とじる', 'もう一度チャレンジ']);
    assert.ok(texts(result).some((t) => /^\d+点$/.test(t)), 'the score is read whole');
    assert.ok((await said(page)).some((s) => /^\d+問中\d+問正解$/.test(s)), 'the result is announced');
    await key(page, 'Escape');
    await waitForScene(page, 'MenuScene', 5000);
  });
