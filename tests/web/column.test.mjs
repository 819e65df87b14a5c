// The portrait column in a landscape browser window: at 1280x800 and 1920x1080 the canvas is the window's
// centred 3:4 column with the page around it in the bars' colour, the app lays out portrait in it, a tap at
// the centre of each subject button on the top screen opens that subject, and the screen-reader mirror's
// buttons lie over their drawn places in the column.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, siteAndProfile, firstFrame, dump, waitForScene, findImage, tapNode, records,
  bounded } from './harness.mjs';

const env = siteAndProfile();
let chrome;

before(async () => {
  chrome = await launch(env.profile);
});
after(async () => {
  await chrome?.close();
});

const SUBJECTS = ['生物', '物理', '化学', '地学'];

// Opens the app in a window of `width` x `height` CSS pixels and waits for the top screen.
async function topScreenIn(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.goto(env.server.url);
  await firstFrame(page);
  await waitForScene(page, 'StartScene', 12000);
  return dump(page);
}

for (const [width, height, column] of [[1280, 800, [340, 0, 600, 800]], [1920, 1080, [555, 0, 810, 1080]]]) {
  test(`a ${width}x${height} window shows the app in its portrait column`, bounded, async () => {
    const { page } = chrome;
    let top = await topScreenIn(page, width, height);
    const shown = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { box: [r.left, r.top, r.width, r.height], pixels: [Module.canvas.width, Module.canvas.height],
        ratio: devicePixelRatio, bars: getComputedStyle(document.body).backgroundColor };
    });
    assert.deepEqual(shown.box, column, 'the canvas is the centred 3:4 column');
    assert.deepEqual(shown.pixels, [column[2] * shown.ratio, column[3] * shown.ratio], 'at the device pixel ratio');
    assert.equal(shown.bars, 'rgb(223, 237, 235)', 'the bars have the backgrounds\' colour');
    assert.deepEqual(top.visibleSize, [240, 320], 'the app lays out for the column');

    for (let i = 0; i < SUBJECTS.length; ++i) {
      if (i > 0) top = await topScreenIn(page, width, height);
      const button = findImage(top, `btn${i + 1}_blue.png`);
      assert.ok(button, `the top screen shows the ${SUBJECTS[i]} button`);
      // The mirror's button for the subject covers the drawn button's centre.
      const mirrored = await page.evaluate((name) => {
        const b = [...document.querySelectorAll('#mirror button')].find((e) => e.textContent === name);
        if (!b) return null;
        const r = b.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      }, SUBJECTS[i]);
      const [x0, y0, x1, y1] = button.world;
      const [ox, oy] = top.visibleOrigin;
      const drawn = [column[0] + ((x0 + x1) / 2 - ox) / 240 * column[2],
        column[1] + column[3] - ((y0 + y1) / 2 - oy) / 320 * column[3]];
      assert.ok(mirrored, `the mirror has a button ${SUBJECTS[i]}`);
      assert.ok(Math.abs(mirrored[0] - drawn[0]) < 1 && Math.abs(mirrored[1] - drawn[1]) < 1,
        `the mirror's ${SUBJECTS[i]} at ${mirrored} over its drawn centre ${drawn}`);

      await tapNode(page, top, button);
      await waitForScene(page, 'MenuScene', 5000, 1);
      const subject = (await records(page)).selectSubject;
      assert.deepEqual(subject, { type: 'int', value: i + 1 }, `a tap at the centre of ${SUBJECTS[i]} opens it`);
    }
  });
}
