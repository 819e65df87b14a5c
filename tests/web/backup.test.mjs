// The records backup in the browser: an export (the download) and every subject reset, then the file
// dropped on the page and confirmed, gives the same records; a browser export is imported by the headless
// host and a headless export through the browser's file picker; the import survives a reload, and undo puts
// back the replaced records, once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  openApp, siteAndProfile, probe, records, dump, findImage, findText, tapNode, waitForScene, nextFrames,
  firstFrame, figure, bounded, repoRoot,
} from './harness.mjs';

const env = siteAndProfile();
// The native program the build made beside the web one (LUMORA_NATIVE overrides).
const native = process.env.LUMORA_NATIVE || join(repoRoot, 'build', 'release', 'hosts', 'lumora');

// Runs driver commands in the headless host on `dataDir`; returns its standard output.
function headless(dataDir, commands) {
  return execFileSync(native, ['--headless', '--data-dir', dataDir], { input: commands.join('\n') + '\n', stdio: ['pipe', 'pipe', 'ignore'] })
    .toString();
}
const storeLine = (out) => JSON.parse(out.trim().split('\n').pop());

async function tapText(page, text) {
  const d = await dump(page);
  const node = findText(d, text);
  assert.ok(node, `"${text}" is on screen`);
  await tapNode(page, d, node);
  await nextFrames(page, 4);
}
async function tapImage(page, image) {
  const d = await dump(page);
  const node = findImage(d, image);
  assert.ok(node, `${image} is on screen`);
  await tapNode(page, d, node);
  await nextFrames(page, 4);
}
async function openSettings(page) {
  await waitForScene(page, 'StartScene');
  await tapImage(page, 'btn_setting.png');
  await waitForScene(page, 'Setting', 5000);
}
// Drops `text` as the file `name` on the page, as a learner drags a file onto it.
function dropFile(page, name, text) {
  return page.evaluate(([n, t]) => {
    const data = new DataTransfer();
    data.items.add(new File([t], n, { type: 'application/json' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, [name, text]);
}
async function confirmImport(page) {
  await page.waitForFunction(() => Module.lumoraProbe('dump').includes('btn_yes_ja.png'), null, { timeout: 5000 });
  const d = await dump(page);
  assert.ok(findWhere(d, (n) => typeof n.text === 'string' && n.text.startsWith('記録を置き換えますか？')));
  await tapImage(page, 'btn_yes_ja.png');
}
function findWhere(d, match) {
  const walk = (n) => (match(n) ? n : (n.children || []).map(walk).find(Boolean));
  return walk(d.scene);
}

test('records go out of the browser and back, to and from the headless host, and undo once', bounded, async () => {
  const work = mkdtempSync(join(tmpdir(), 'lumora-backup-web-'));
  let chrome = await openApp(env.profile, env.server.url);
  try {
    let { page } = chrome;
    for (const line of ['check1_3 bool true', 'checkCount1_3 int 4', 'test2_168 bool true', 'testCount4_1 int 2',
      'check_1-1-1 int 16', 'test_3-3-4 int 9', 'scrollPosi_1 float -250.5', 'bgmOff bool true']) {
      await probe(page, 'set ' + line);
    }
    await openSettings(page);
    const original = await records(page);
    // The screen reader's copy has the new rows as buttons, after the others.
    await page.waitForFunction(() => document.querySelectorAll('#mirror button').length >= 11, null, { timeout: 5000 });
    const mirrored = await page.evaluate(() => Array.from(document.querySelectorAll('#mirror button'), (b) => b.textContent));
    assert.deepEqual(mirrored.slice(-3), ['カリオナFacebook ページ', '記録を書き出す', '記録を読み込む']);

    // The export is offered as a download of the file the app named.
    await tapText(page, '記録を書き出す');
    const exported = await page.evaluate(() => Module.lumoraBackup.lastExport);
    assert.match(exported.name, /^lumora-records-\d{8}-\d{4}\.json$/);
    figure('export of ' + Object.keys(original).length + ' records', exported.bytes, 'bytes', '< 1048576');

    // Every subject reset, then the file dropped back in and confirmed: the same records.
    for (const row of ['生物の記録の削除', '物理の記録の削除', '化学の記録の削除', '地学の記録の削除']) {
      await tapText(page, row);
      await tapImage(page, 'btn_yes_ja.png');
    }
    assert.notDeepEqual(await records(page), original);
    const started = await page.evaluate(() => performance.now());
    await dropFile(page, exported.name, exported.text);
    await confirmImport(page);
    figure('import through the dialog (drop to replaced)', ((await page.evaluate(() => performance.now())) - started).toFixed(0), 'ms', 'shown');
    assert.deepEqual(await records(page), original);

    // The browser's file is read by the headless host as the same records.
    const browserFile = join(work, exported.name);
    writeFileSync(browserFile, exported.text);
    const nativeDir = join(work, 'native');
    assert.deepEqual(storeLine(headless(nativeDir, [`import-records ${browserFile}`, 'store'])), original);

    // A headless export comes in through the browser's file picker.
    const nativeFile = join(work, 'from-headless.json');
    const nativeStore = storeLine(headless(nativeDir, ['set check4_167 bool true', `export-records ${nativeFile}`, 'store']));
    const chooser = page.waitForEvent('filechooser', { timeout: 5000 });
    await tapText(page, '記録を読み込む');
    await (await chooser).setFiles(nativeFile);
    await confirmImport(page);
    const imported = await records(page);
    assert.deepEqual(imported, nativeStore);

    // After a reload: the imported records, and the undo row, which puts back the ones before, once.
    await page.waitForFunction(() => Module.lumoraRecords.windows.pending === 0, null, { timeout: 10000 });
    await page.reload();
    await firstFrame(page);
    assert.deepEqual(await records(page), imported);
    await openSettings(page);
    await tapText(page, '元に戻す');
    assert.deepEqual(await records(page), original);
    assert.equal(findText(await dump(page), '元に戻す'), null);
    await page.waitForFunction(() => Module.lumoraRecords.windows.pending === 0, null, { timeout: 10000 });
    await page.reload();
    await firstFrame(page);
    assert.deepEqual(await records(page), original);
    assert.equal(await page.evaluate(() => Module.lumoraBackup.hasKept()), false);

    // A whole learner's file (every key the app keeps), for the figure.
    const full = readFileSync(join(repoRoot, 'tests', 'fuzz', 'seeds', 'backup', 'lumora-records-full.json'), 'utf8');
    await openSettings(page);
    const began = await page.evaluate(() => performance.now());
    await dropFile(page, 'lumora-records-full.json', full);
    await confirmImport(page);
    const took = (await page.evaluate(() => performance.now())) - began;
    assert.equal(Object.keys(await records(page)).length, 3013);
    figure('import of a whole learner (3013 records, ' + full.length + ' bytes) through the dialog', took.toFixed(0),
      'ms', 'shown');
  } finally {
    await chrome?.close();
    rmSync(work, { recursive: true, force: true });
  }
});
