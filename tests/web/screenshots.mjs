// The web build's screenshots in docs/screenshots (web-*.png), taken in headless Chromium on a
// phone's screen (390 x 844 CSS pixels, device pixel ratio 3) and halved to 585 x 1266 for the
// repository: the loading picture, the privacy popup, the shop, and the built-in player's first
// carpet half cleaned and its completion popup.
//   node tests/web/screenshots.mjs [OUT_DIR]
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { Fingers, PHONE, sleep } from './lib/browser.mjs';
import { ROOT, waitUntil, gameSession, gameShown, hookReady, privacyShown, stagePercent, tapObject, waitForScene } from './lib/game.mjs';

const out = path.resolve(process.argv[2] ?? path.join(ROOT, 'docs/screenshots'));
const SCALE = 0.5;

async function shot(page, name) {
  const cdp = await page.createCDPSession();
  const { data } = await cdp.send('Page.captureScreenshot', {
    format: 'png',
    // The clip's scale counts CSS pixels: half the device pixels is 1.5 of them.
    clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale: SCALE * PHONE.deviceScaleFactor },
    captureBeyondViewport: false,
  });
  await cdp.detach();
  const file = path.join(out, `web-${name}.png`);
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`screenshots: ${file}`);
}

async function session(fn) {
  const { server, page, close } = await gameSession();
  try {
    await fn(server, page, await Fingers.of(page));
  } finally {
    await close();
  }
}

// A first visit by touch: loading picture, privacy popup, then the shop.
await session(async (server, page, fingers) => {
  await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
  await hookReady(page);
  await waitForScene(page, (s) => s.find('LoadingCanvas')?.visible, 'the loading picture');
  await sleep(1500);
  await shot(page, 'loading');
  await waitForScene(page, (s) => gameShown(s) && privacyShown(s), 'the privacy popup', 30_000);
  await sleep(1000);
  await shot(page, 'privacy-popup');
  await tapObject(page, fingers, 'Button_AcceptPrivacy');
  await waitForScene(page, (s) => !s.find('Popup_Privacy')?.visible, 'the popup closed');
  await tapObject(page, fingers, 'Button_Shop');
  await waitForScene(page, (s) => s.find('ShopScreen')?.visible || s.find('Panel', 'ShopScreen')?.visible, 'the shop');
  await sleep(1000);
  await shot(page, 'shop');
});
// The built-in player's first carpet: half cleaned, then its popup.
await session(async (server, page) => {
  await page.goto(`${server.url}?autoplay=1&seed=7`, { waitUntil: 'load' });
  await hookReady(page);
  await waitForScene(page, (s) => gameShown(s) && stagePercent(s) >= 0.5, 'half the first stage cleaned', 240_000);
  await shot(page, 'half-cleaned');
  // Taken the moment it shows: the player taps it within a few frames (and watches the video).
  await waitUntil(() => page.evaluate(() => /Button1x \[active\][^\n]* visible/.test(window.carpetCleaner.dumpScene() ?? '')), {
    timeoutMs: 240_000,
    everyMs: 20,
    what: 'the completion popup',
  });
  await shot(page, 'completion-popup');
});
