// Records in the browser: what the app writes is there after a reload, of every type; the window in which
// a kill can still lose a save is measured, and a save survives a SIGKILL of the browser after it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, siteAndProfile, firstFrame, probe, records, figure, bounded } from './harness.mjs';

const env = siteAndProfile();

const SAVES = [
  { key: 'webInt', type: 'int', value: '-42', expect: -42 },
  { key: 'webFloat', type: 'float', value: '0.25', expect: 0.25 },
  { key: 'webBool', type: 'bool', value: 'true', expect: true },
  { key: 'webText', type: 'string', value: '理科 テスト, "quoted"', expect: '理科 テスト, "quoted"' },
];

// Waits until every save so far has been confirmed by the browser; returns the page's window figures.
async function settled(page) {
  await page.waitForFunction(() => Module.lumoraRecords.windows.pending === 0, null, { timeout: 10000 });
  return page.evaluate(() => ({ ...Module.lumoraRecords.windows }));
}

test('records written in the app are there after a reload, with their types', bounded, async () => {
  const chrome = await openApp(env.profile, env.server.url);
  try {
    const { page } = chrome;
    for (const s of SAVES) assert.equal(await probe(page, `set ${s.key} ${s.type} ${s.value}`), '');
    assert.equal((await settled(page)).failed, 0);
    await page.reload();
    await firstFrame(page);
    const kept = await records(page);
    for (const s of SAVES) assert.deepEqual(kept[s.key], { type: s.type, value: s.expect }, s.key);
  } finally {
    await chrome.close();
  }
});

test('a save survives killing the browser once the measured durability window has passed', bounded, async () => {
  let chrome = await openApp(env.profile, env.server.url);
  let windowMs;
  try {
    const { page } = chrome;
    for (let i = 0; i < 40; ++i) {
      await probe(page, `set webWindow${i % 4} int ${i}`);
      if (i % 2 === 1) await settled(page);
    }
    const w = await settled(page);
    assert.equal(w.failed, 0);
    assert.ok(w.count >= 40, `${w.count} saves confirmed`);
    windowMs = w.max;
    figure('durability window (save to confirmed on disk, worst of ' + w.count + ')', windowMs.toFixed(1), 'ms',
      '< 100 ms');
    figure('durability window (mean)', (w.total / w.transactions).toFixed(1), 'ms', '< 100 ms');
    assert.ok(windowMs < 100, `durability window ${windowMs} ms`);

    // A burst of saves in one frame (a subject's records reset) is one transaction, not a queue of them.
    const burst = await page.evaluate(() => {
      const before = { ...Module.lumoraRecords.windows };
      for (let i = 0; i < 400; ++i) Module.lumoraProbe(`set webBurst${i} int ${i}`);
      return before;
    });
    const afterBurst = await settled(page);
    assert.equal(afterBurst.transactions, burst.transactions + 1);
    assert.equal(afterBurst.count, burst.count + 400);
    figure('durability window (400 saves in one frame)', afterBurst.last.toFixed(1), 'ms', '< 100 ms');
    assert.ok(afterBurst.last < 100, `burst window ${afterBurst.last} ms`);
    windowMs = Math.max(windowMs, afterBurst.last);

    // Save, let the measured window pass on the page's own clock, then kill at once.
    await page.evaluate((ms) => new Promise((done) => {
      Module.lumoraProbe('set webKilled string saved before the kill');
      setTimeout(done, ms);
    }), Math.ceil(windowMs));
    await chrome.kill();
    chrome = null;

    chrome = await openApp(env.profile, env.server.url);
    const kept = await records(chrome.page);
    assert.deepEqual(kept.webKilled, { type: 'string', value: 'saved before the kill' });
  } finally {
    await chrome?.close();
  }
});

test('malformed stored records are skipped and the rest are kept', bounded, async () => {
  const chrome = await openApp(env.profile, env.server.url);
  try {
    const { page } = chrome;
    await page.evaluate(() => new Promise((done, fail) => {
      const tx = Module.lumoraRecords.db.transaction('records', 'readwrite');
      const os = tx.objectStore('records');
      os.put({ k: 0, n: 1.5 }, 'badInt');
      os.put({ k: 7, n: 1 }, 'badKind');
      os.put('plain text', 'badShape');
      os.put({ k: 3, s: 'fine' }, 'goodText');
      tx.oncomplete = done;
      tx.onerror = () => fail(tx.error);
    }));
    await page.reload();
    await firstFrame(page);
    const kept = await records(page);
    assert.deepEqual(kept.goodText, { type: 'string', value: 'fine' });
    for (const bad of ['badInt', 'badKind', 'badShape']) assert.equal(kept[bad], undefined, bad);
    assert.deepEqual(kept.webInt, { type: 'int', value: -42 });
  } finally {
    await chrome.close();
  }
});
