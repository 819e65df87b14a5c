// Installable and offline: what the first visit loads (gzip transfer, each file once), the manifest and
// service worker that make it installable, and a start with the server gone, after a reload and after the
// browser was restarted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, siteAndProfile, firstFrame, dump, screenOf, figure, bounded, waitForAsync } from './harness.mjs';

const env = siteAndProfile();

// Waits until the service worker is active and controls the page.
async function controlled(page) {
  await waitForAsync(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && reg.active.state === 'activated' && navigator.serviceWorker.controller);
  }, null, { timeout: 20000 });
}

test('after one visit the app starts with no network, and is installable', bounded, async () => {
  let chrome = await openApp(env.profile, env.server.url);
  try {
    const { page } = chrome;
    await controlled(page);

    const bytes = env.server.stats.bytes;
    figure('first visit transfer (gzip, page, module, data, worker and its cache)', (bytes / 1e6).toFixed(2), 'MB',
      '< 4 MB');
    assert.ok(bytes < 4e6, `first visit sent ${bytes} bytes`);
    const full = env.server.stats.requests.filter((r) => r.status === 200).map((r) => r.path);
    assert.deepEqual(full.filter((p, i) => full.indexOf(p) !== i), [], 'no file is loaded twice');

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'), 'a 512 px icon');
    assert.ok(manifest.icons.some((i) => i.sizes === '192x192'), 'a 192 px icon');
    for (const icon of manifest.icons) {
      const ok = await page.evaluate(async (src) => (await fetch(src)).ok, icon.src);
      assert.ok(ok, icon.src);
    }

    await env.server.close();
    const before = env.server.stats.requests.length;
    await page.reload();
    await firstFrame(page);
    assert.equal(screenOf(await dump(page)), 'File', 'the launch screen after an offline reload');
    assert.equal(env.server.stats.requests.length, before);

    await chrome.close();
    chrome = await openApp(env.profile, env.server.url);
    assert.equal(screenOf(await dump(chrome.page)), 'File', 'the launch screen after a restart with no network');
  } finally {
    await chrome?.close();
  }
});
