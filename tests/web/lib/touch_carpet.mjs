// One carpet played by touch, as a player plays it: the privacy popup accepted if it stands,
// then one finger sweeps the machine from the carpet's far corner down in lanes (the machine
// follows the finger's movement and stops at the carpet's edge), "Next Stage" is pressed once it
// shows, the lanes' downward strokes push the roller, and "Collect" ends the carpet.
import { sleep } from './browser.mjs';
import { privacyShown, scene, screenMap, settings, stagePercent } from './game.mjs';

// The finger's speed in reference pixels a second: half the machine's top speed (10 floor units
// a second, some 950 px of finger), so that it keeps up and meets the edges, and never more than
// STEP a frame, since the machine refuses a whole step that would leave the carpet and a slow
// frame rate would keep it that far from the edges.
const TOP_SPEED = 500;
const STEP = 28;
const LANE = 80;  // reference pixels between lanes, a little less than the brush is wide

function shown(s, name) {
  const o = s.find(name);
  return Boolean(o?.visible && o.interactable);
}

// The interface objects a finger could press now, for a failure message.
async function shownNow(page) {
  const s = await scene(page).catch(() => null);
  if (!s) return 'no scene (the page is gone)';
  return s.objects.filter((o) => o.visible && o.interactable).map((o) => o.name).join(', ') || 'nothing pressable';
}

// Carpets finished so far, as the save has it (no row yet on a first start).
const carpetsDone = async (page) => Number((await settings(page))?.player_carpet ?? 0) || 0;

const framesNow = (page) => page.evaluate(() => window.carpetCleaner.state().frames);

// Taps the button of that name until `done` (a tap shorter than a slow frame can go unseen),
// for up to `timeoutMs`.
async function tapUntil(page, fingers, map, name, done, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const o = (await scene(page)).find(name);
    if (o?.visible && o.interactable) {
      const p = map.centre(o.rect);
      await fingers.tap(p.x, p.y, 250);
    }
    const start = Date.now();
    while (Date.now() - start < 5000) {
      if (await done()) return;
      await sleep(250);
    }
  }
  throw new Error(`${name}: pressing it did not take in ${timeoutMs / 1000} s`);
}

// A stroke from (x, y) over (dx, dy) reference pixels at `speed` px/s, the finger where it
// should be by then each time the browser takes the next touch.
async function stroke(fingers, map, speed, x, y, dx, dy) {
  const length = Math.hypot(dx, dy);
  const start = map.point(x, y);
  await fingers.press(0, start.x, start.y);
  const t0 = Date.now();
  for (let done = 0; done < length;) {
    await sleep(8);
    done = Math.min(length, ((Date.now() - t0) / 1000) * speed);
    const p = map.point(x + (dx * done) / length, y + (dy * done) / length);
    await fingers.move(0, p.x, p.y);
  }
  await fingers.lift(0);
}

// Resolves with the lanes swept and the finger speed used, once the carpet is collected.
export async function playCarpetByTouch(page, fingers, { timeoutMs = 600_000 } = {}) {
  const before = await carpetsDone(page);
  const map = await screenMap(page);
  // The privacy popup stands over everything until accepted; it may come up a moment after
  // the game shows, so it is looked for before every pass and between lanes.
  const acceptPrivacy = async (s) => {
    if (!privacyShown(s)) return;
    await tapUntil(page, fingers, map, 'Button_AcceptPrivacy', async () => !(await scene(page)).find('Popup_Privacy')?.visible,
      30_000);
  };
  const end = Date.now() + timeoutMs;
  let lanes = 0;
  let speed = 0;
  // One line a pass, kept for the failure message: a carpet that will not finish says why.
  const passes = [];
  while (Date.now() < end) {
    // The page's frame rate now sets the finger's speed for this pass.
    const f0 = await framesNow(page);
    const t0 = Date.now();
    await sleep(500);
    const fps = ((await framesNow(page)) - f0) / ((Date.now() - t0) / 1000);
    speed = Math.max(60, Math.min(TOP_SPEED, STEP * fps));
    const s = await scene(page);
    passes.push(`stage ${s.find('ProgressText')?.text} at ${stagePercent(s)}, ${fps.toFixed(1)} frames/s: ` +
      `finger ${speed.toFixed(0)} px/s`);
    if (process.env.WEB_TEST_VERBOSE) console.log(`[touch] ${passes.at(-1)}`);
    await acceptPrivacy(s);
    // To the far corner: the machine runs to the carpet's edge and stays there.
    await stroke(fingers, map, speed * 2, 700, 700, -960, 0);
    await stroke(fingers, map, speed * 2, 375, 1300, 0, -1440);
    for (let lane = 0; lane * LANE <= 1250; ++lane, ++lanes) {
      const right = lane % 2 === 0;
      await stroke(fingers, map, speed, right ? 60 : 690, 700, right ? 800 : -800, 0);
      await stroke(fingers, map, speed, 375, 500, 0, LANE);
      if (lane % 4 !== 3) continue;
      const s = await scene(page);
      if (privacyShown(s)) {
        await acceptPrivacy(s);
        break;
      }
      if (shown(s, 'Button1x')) {
        // The reward flies into the cash first; the next carpet is counted after it.
        await tapUntil(page, fingers, map, 'Button1x', async () => (await carpetsDone(page)) > before,
          120_000);
        return { lanes, speed };
      }
      if (shown(s, 'Button_Skip')) {
        const p = map.centre(s.find('Button_Skip').rect);
        await fingers.tap(p.x, p.y, 250);
        break;  // a new stage (or the tap went unseen): from the corner again
      }
    }
  }
  throw new Error(`the carpet was not finished by touch in ${timeoutMs / 1000} s (${lanes} lanes at ${speed} px/s)\n` +
    `passes:\n  ${passes.join('\n  ')}\nshown at the end: ${await shownNow(page)}`);
}
