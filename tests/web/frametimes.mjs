// Figures, not a test: the first day's path in the browser (window 390x844 CSS px at device pixel ratio 3),
// drawn by the GPU renderer and by the software renderer (the page's ?software switch) in the same run, at
// the machine's own speed and with the CPU throttled 4x. For each phase: the time spent inside each call of
// the page's frame function (median, p95, worst, frames over 16.7 ms, and the most a frame over 16.7 ms spent
// presenting rather than stepping the app); and for the first visit the bytes
// transferred and the time to the first frame.
//   node tests/web/frametimes.mjs   (after scripts/web --no-serve)
import { launch, serve, newProfile, removeProfile, firstFrame, dump, findNode, tapNode, waitForScene } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function tapWhere(page, match, what) {
  const d = await dump(page);
  const node = findNode(d, match);
  if (!node) throw new Error(`no ${what} on the screen`);
  await tapNode(page, d, node);
}

async function run(server, software, throttle) {
  const profile = newProfile();
  const chrome = await launch(profile);
  const { page, context } = chrome;
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.addInitScript(() => {
      window.lumoraTimes = [];
      window.lumoraPhase = 'launch';
      // The module replaces its exported functions on first call, so the frame function is wrapped through
      // a property that keeps wrapping whatever is put there.
      const wrap = () => {
        if (!window.Module) return setTimeout(wrap, 1);
        let inner = Module._lumora_frame;
        Object.defineProperty(Module, '_lumora_frame', {
          configurable: true,
          get: () => (t) => {
            const start = performance.now();
            const out = inner(t);
            window.lumoraTimes.push([window.lumoraPhase, performance.now() - start, Module._lumora_present_ms()]);
            return out;
          },
          set: (f) => { inner = f; },
        });
      };
      wrap();
    });
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.goto(server.url + (software ? '?software' : ''));
    const first = await firstFrame(page, 30000);
    const firstBytes = bytes;
    const renderer = await page.evaluate(() => Module.lumoraRenderer);
    const phase = (name) => page.evaluate((n) => { window.lumoraPhase = n; }, name);
    await waitForScene(page, 'StartScene', 30000, 0);
    await phase('top');
    await sleep(1000);
    await phase('enter-menu');
    await tapWhere(page, (n) => n.tag === 100, 'biology button');
    await sleep(1200);
    await phase('menu');
    await tapWhere(page, (n) => n.image === 'btn_advice_close.png', 'advice close button');
    await sleep(1000);
    await phase('enter-check');
    await tapWhere(page, (n) => n.image === 'btn_check.png', 'check button');
    await sleep(1500);
    await phase('page-turns');
    for (let i = 0; i < 8; i++) {
      await tapWhere(page, (n) => n.tag === 101, '覚えた button');
      await sleep(2300);
    }
    await phase('enter-test');
    await tapWhere(page, (n) => n.image === 'btn_back2.png', 'back button');
    await sleep(1200);
    await tapWhere(page, (n) => n.image === 'btn_test.png', 'test button');
    await sleep(1500);
    await phase('test-run');
    await sleep(3000);
    for (let i = 0; i < 40; i++) {
      const d = await dump(page);
      if (findNode(d, (n) => n.tag === 207)) break;
      const answer = findNode(d, (n) => n.tag === 15);
      if (answer) await tapNode(page, d, answer);
      await sleep(2200);
    }
    await sleep(2000);
    const times = await page.evaluate(() => window.lumoraTimes);
    return { renderer, first, firstBytes, times };
  } finally {
    await chrome.close();
    removeProfile(profile);
  }
}

function summary(times) {
  const phases = new Map();
  const presenting = new Map();
  for (const [p, ms, present] of times) {
    if (!phases.has(p)) phases.set(p, []);
    phases.get(p).push(ms);
    if (ms > 16.7) presenting.set(p, Math.max(presenting.get(p) || 0, present));
  }
  const rows = [];
  for (const [p, list] of phases) {
    const s = [...list].sort((a, b) => a - b);
    const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
    rows.push({ phase: p, frames: s.length, median: at(0.5).toFixed(2), p95: at(0.95).toFixed(2),
      worst: s[s.length - 1].toFixed(1), over16: s.filter((v) => v > 16.7).length, over33: s.filter((v) => v > 33).length,
      present: (presenting.get(p) || 0).toFixed(1) });
  }
  return rows;
}

const server = await serve();
try {
  for (const throttle of [1, 4]) {
    for (const software of [true, false]) {
      const r = await run(server, software, throttle);
      console.log(`\n== ${software ? 'software (?software, before)' : 'GPU (after)'}: renderer ${r.renderer}, CPU ${throttle}x; ` +
        `first visit ${(r.firstBytes / 1048576).toFixed(2)} MB, first frame ${r.first.toFixed(0)} ms`);
      // The last column: the most any frame over 16.7 ms spent presenting (the rest of it is the app's step).
      console.log('phase        frames  median     p95   worst  >16.7ms  >33ms  present');
      for (const row of summary(r.times)) {
        console.log(`${row.phase.padEnd(12)} ${String(row.frames).padStart(6)} ${row.median.padStart(7)} ${row.p95.padStart(7)} ` +
          `${row.worst.padStart(7)} ${String(row.over16).padStart(8)} ${String(row.over33).padStart(6)} ${row.present.padStart(8)}`);
      }
    }
  }
} finally {
  await server.close();
}
