// The game in a phone's browser, played by touch: the page loads, the loading picture gives way
// to the game, Accept closes the privacy popup, one finger drags the machine and cleans, two
// fingers move nothing. One browser and one fresh profile for the whole sequence, as a player's
// first minutes are one sequence.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Fingers, polyline, sleep } from './lib/browser.mjs';
import {
  gameSession,
  gameShown,
  hookReady,
  machinePosition,
  privacyShown,
  scene,
  screenMap,
  stagePercent,
  tapObject,
  waitFrames,
  waitForScene,
} from './lib/game.mjs';

const distance = (a, b) => Math.hypot(a.x - b.x, a.z - b.z);

describe('the game played by touch in a phone browser', () => {
  let session;
  let server;
  let page;
  let fingers;

  before(async () => {
    session = await gameSession();
    ({ server, page } = session);
    fingers = await Fingers.of(page);
  });

  after(() => session?.close());

  test('the page loads on WebGL 2 and shows the loading picture, then the game', async () => {
    await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
    const gl = await page.evaluate(() => {
      const probe = document.createElement('canvas').getContext('webgl2');
      return Boolean(probe) && typeof WebAssembly === 'object';
    });
    assert.ok(gl, 'this browser has WebGL 2 and WebAssembly');
    await hookReady(page);
    // The loading picture stands for at least three seconds: the first dump finds it.
    const first = await waitForScene(page, (s) => s.scenes.length > 0, 'a first scene');
    assert.ok(first.has('Loading'), `the loading picture comes first, got scenes ${first.scenes}`);
    assert.ok(first.find('LoadingCanvas')?.visible, 'the loading picture is shown');
    const shown = await waitForScene(page, gameShown, 'the game after the loading picture', 30_000);
    assert.ok(!shown.has('Loading'), 'the loading picture is gone');
    // The canvas fills the phone's screen in portrait, at the screen's full pixel density.
    const box = await page.evaluate(() => {
      const c = document.querySelector('canvas');
      const r = c.getBoundingClientRect();
      return {
        w: r.width,
        h: r.height,
        dw: c.width,
        dh: c.height,
        dpr: devicePixelRatio,
        scrollable: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      };
    });
    assert.deepEqual([box.w, box.h], [390, 844], 'the canvas covers the screen');
    assert.deepEqual([box.dw, box.dh], [390 * box.dpr, 844 * box.dpr], 'one canvas pixel per device pixel');
    assert.equal(box.scrollable, false, 'the page does not scroll');
    assert.deepEqual(page.errors, [], 'no script errors');
  });

  test('a touch on Accept closes the privacy popup', async () => {
    const s = await waitForScene(page, privacyShown, 'the privacy popup');
    assert.equal(s.find('Button_AcceptPrivacy').text, 'Accept');
    await tapObject(page, fingers, 'Button_AcceptPrivacy');
    await waitForScene(page, (x) => !x.find('Popup_Privacy')?.visible, 'the privacy popup to close', 10_000);
  });

  test('a one-finger drag moves the machine and raises the stage percentage', async () => {
    const before = await scene(page);
    const start = machinePosition(before);
    const cleanBefore = stagePercent(before);
    assert.ok(start, 'the machine is in the scene');
    assert.equal(typeof cleanBefore, 'number', 'the stage bar shows a percentage');
    // Sweeps over the carpet's middle, in CSS pixels, as a thumb would. Each touch event waits
    // for the page's main thread, a frame of the software renderer, so the points are few.
    const map = await screenMap(page);
    const corners = [];
    for (let i = 0; i <= 4; ++i) {
      const y = 540 + i * 60;
      corners.push(map.point(i % 2 ? 560 : 190, y), map.point(i % 2 ? 190 : 560, y));
    }
    await fingers.drag(polyline(corners, 20), { stepMs: 16 });
    await waitFrames(page);
    const afterDrag = await scene(page);
    const moved = distance(start, machinePosition(afterDrag));
    assert.ok(moved > 0.5, `the machine moved (${moved.toFixed(2)} units)`);
    const cleanAfter = stagePercent(afterDrag);
    assert.ok(cleanAfter > cleanBefore, `the stage percentage rose: ${cleanBefore} -> ${cleanAfter}`);
  });

  test('two fingers down move nothing, and one finger again moves the machine', async () => {
    const map = await screenMap(page);
    const a = map.point(300, 700);
    const b = map.point(480, 900);
    await fingers.press(0, a.x, a.y);
    for (let i = 1; i <= 6; ++i) {
      await sleep(16);
      await fingers.move(0, a.x + i * 8, a.y + i * 6);
    }
    await fingers.press(1, b.x, b.y);
    // The frames that saw one finger pass before the machine's place is read.
    await waitFrames(page);
    const held = machinePosition(await scene(page));
    for (let i = 1; i <= 12; ++i) {
      await sleep(16);
      await fingers.move(0, a.x + 48 - i * 12, a.y + 36 + (i % 2) * 40);
      await fingers.move(1, b.x - i * 10, b.y - i * 12);
    }
    await waitFrames(page);
    const still = machinePosition(await scene(page));
    assert.ok(distance(held, still) < 0.01, `two fingers moved the machine by ${distance(held, still).toFixed(3)}`);

    // The second finger up: the first one moves the machine again. A circle, so that some of
    // its way leads inside the rectangle the machine keeps to, wherever it stands.
    await fingers.lift(1);
    const p = fingers.down.get(0);
    for (let i = 1; i <= 16; ++i) {
      await sleep(16);
      const angle = (i / 16) * 2 * Math.PI;
      await fingers.move(0, p.x + 50 * Math.sin(angle), p.y + 50 - 50 * Math.cos(angle));
    }
    await fingers.lift(0);
    await waitFrames(page);
    const again = machinePosition(await scene(page));
    assert.ok(distance(still, again) > 0.3, `one finger moves it again (${distance(still, again).toFixed(2)} units)`);
    assert.deepEqual(page.errors, [], 'no script errors');
  });
});
