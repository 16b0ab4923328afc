// The installed app's screenshot in docs/screenshots: the page opened from the home screen
// (standalone display, no browser bar) on a 390 x 844 phone with a notch and a home bar, after
// its first visit kept the build for offline play; halved to 585 x 1266 for the repository.
//   node tests/web/app_screenshots.mjs [OUT_DIR]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Fingers, PHONE, launch, phonePage, sleep } from './lib/browser.mjs';
import { startServer } from './lib/server.mjs';
import { ROOT, gameShown, hookReady, privacyShown, tapObject, waitForScene, waitUntil, webDir } from './lib/game.mjs';

const out = path.resolve(process.argv[2] ?? path.join(ROOT, 'docs/screenshots'));
// A notched phone's safe area in CSS pixels: the status bar and notch above, the home bar below.
export const NOTCH = { top: 47, bottom: 34, left: 0, right: 0 };

const server = await startServer(webDir());
const profile = mkdtempSync(path.join(os.tmpdir(), 'carpet-shots-'));
const browser = await launch({ userDataDir: profile });
try {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
  await waitUntil(() => page.evaluate(() => window.carpetCleanerOffline.state.worker === 'ready'), { what: 'the build kept' });
  // Opened from the home screen.
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: 'standalone' }] });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH });
  await page.reload({ waitUntil: 'load' });
  await hookReady(page);
  await waitForScene(page, (s) => gameShown(s) && privacyShown(s), 'the game', 60_000);
  await tapObject(page, await Fingers.of(page), 'Button_AcceptPrivacy');
  await waitForScene(page, (s) => !s.find('Popup_Privacy')?.visible, 'the privacy popup closed', 30_000);
  await sleep(1500);
  const { data } = await cdp.send('Page.captureScreenshot', {
    format: 'png',
    // 1.5 CSS pixels a picture pixel: half the phone's device pixels.
    clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale: 1.5 },
  });
  const file = path.join(out, 'web-installed-standalone.png');
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`screenshots: ${file}`);
} finally {
  await browser.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
