// The web build's screenshots in docs/screenshots (web-*.png), taken in headless Chromium on a
// phone's screen (390 x 844 CSS pixels, device pixel ratio 3) and halved to 585 x 1266 for the
// repository: the loading picture, the privacy popup, a carpet half cleaned by a finger, the
// completion popup (the built-in player's carpet) and the shop.
//   node tests/web/screenshots.mjs [OUT_DIR]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Fingers, PHONE, launch, phonePage, polyline, sleep } from './lib/browser.mjs';
import { startServer } from './lib/server.mjs';
import { ROOT, gameShown, hookReady, privacyShown, screenMap, stagePercent, tapObject, waitForScene, webDir } from './lib/game.mjs';

const out = path.resolve(process.argv[2] ?? path.join(ROOT, 'docs/screenshots'));
const SCALE = 0.5;

async function shot(page, name) {
  const cdp = await page.createCDPSession();
  const { data } = await cdp.send('Page.captureScreenshot', {
    format: 'png',
    clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale: SCALE },
    captureBeyondViewport: false,
  });
  await cdp.detach();
  const file = path.join(out, `web-${name}.png`);
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`screenshots: ${file}`);
}

async function session(fn) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'carpet-shots-'));
  const browser = await launch({ userDataDir: profile });
  try {
    const page = await phonePage(browser);
    await fn(page, await Fingers.of(page));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await startServer(webDir());
try {
  // A first visit by touch: loading picture, privacy popup, half a stage cleaned by a finger,
  // then the shop.
  await session(async (page, fingers) => {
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
    const map = await screenMap(page);
    // Rows over the carpet until the bar reads about half.
    for (let pass = 0; pass < 12; ++pass) {
      const corners = [];
      for (let i = 0; i <= 8; ++i) {
        const y = 470 + i * 45 + (pass % 3) * 15;
        corners.push(map.point(i % 2 ? 600 : 150, y), map.point(i % 2 ? 150 : 600, y));
      }
      await fingers.drag(polyline(corners, 10), { stepMs: 16 });
      const s = await waitForScene(page, () => true, 'a scene');
      if (stagePercent(s) >= 0.45) break;
    }
    await sleep(500);
    await shot(page, 'half-cleaned');
    await tapObject(page, fingers, 'Button_Shop');
    await waitForScene(page, (s) => s.find('ShopScreen')?.visible || s.find('Panel', 'ShopScreen')?.visible, 'the shop');
    await sleep(1000);
    await shot(page, 'shop');
  });
  // The built-in player's first carpet, up to its popup.
  await session(async (page) => {
    await page.goto(`${server.url}?autoplay=1&seed=7`, { waitUntil: 'load' });
    await hookReady(page);
    await waitForScene(page, (s) => s.find('Button1x', 'Popup_Complete')?.visible, 'the completion popup', 240_000);
    await sleep(1500);
    await shot(page, 'completion-popup');
  });
} finally {
  await server.close();
}
