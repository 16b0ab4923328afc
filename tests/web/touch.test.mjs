// The game in a phone's browser, played by touch: the page loads, the loading picture gives way
// to the game, Accept closes the privacy popup, one finger drags the machine and cleans, two
// fingers move nothing. One browser and one fresh profile for the whole sequence, as a player's
// first minutes are one sequence.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { Fingers, launch, phonePage, polyline, sleep } from './lib/browser.mjs';
import { startServer } from './lib/server.mjs';
import {
  gameShown,
  hookReady,
  machinePosition,
  privacyShown,
  scene,
  screenMap,
  settings,
  stagePercent,
  tapObject,
  waitForScene,
  waitUntil,
  webDir,
} from './lib/game.mjs';

const distance = (a, b) => Math.hypot(a.x - b.x, a.z - b.z);

describe('the game played by touch in a phone browser', () => {
  let server;
  let browser;
  let page;
  let fingers;
  let profile;

  before(async () => {
    server = await startServer(webDir());
    profile = await mkdtemp(path.join(os.tmpdir(), 'carpet-web-'));
    browser = await launch({ userDataDir: profile });
    page = await phonePage(browser);
    fingers = await Fingers.of(page);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
    if (profile) await rm(profile, { recursive: true, force: true });
  });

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
    // Sweeps over the carpet's middle, in CSS pixels, as a thumb would.
    const map = await screenMap(page);
    const corners = [];
    for (let i = 0; i <= 6; ++i) {
      const y = 520 + i * 50;
      corners.push(map.point(i % 2 ? 560 : 190, y), map.point(i % 2 ? 190 : 560, y));
    }
    await fingers.drag(polyline(corners, 8), { stepMs: 16 });
    await sleep(300);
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
    for (let i = 1; i <= 10; ++i) {
      await sleep(16);
      await fingers.move(0, a.x + i * 6, a.y + i * 4);
    }
    await fingers.press(1, b.x, b.y);
    // Let the frames that saw one finger pass before reading where the machine stands.
    await sleep(200);
    const held = machinePosition(await scene(page));
    for (let i = 1; i <= 40; ++i) {
      await sleep(16);
      await fingers.move(0, a.x + 60 - i * 5, a.y + 40 + (i % 2) * 30);
      await fingers.move(1, b.x - i * 4, b.y - i * 5);
    }
    await sleep(200);
    const still = machinePosition(await scene(page));
    assert.ok(distance(held, still) < 0.01, `two fingers moved the machine by ${distance(held, still).toFixed(3)}`);

    await fingers.lift(1);
    const p = fingers.down.get(0);
    for (let i = 1; i <= 30; ++i) {
      await sleep(16);
      await fingers.move(0, p.x + i * 5, p.y - i * 4);
    }
    await fingers.lift(0);
    await sleep(200);
    const again = machinePosition(await scene(page));
    assert.ok(distance(still, again) > 0.3, `one finger moves it again (${distance(still, again).toFixed(2)} units)`);
    assert.deepEqual(page.errors, [], 'no script errors');
  });
});
