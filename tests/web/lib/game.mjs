// The game's page as the tests see it: its test hook (window.carpetCleaner), its canvas on the
// phone's screen, and waiting for what a player would wait for.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseScene, referenceToPage } from './scene.mjs';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import { PHONE, launch, phonePage, sleep } from './browser.mjs';
import { startServer } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(here, '../../..');

// The built page: $WEB_DIR, else build/web of this tree.
export function webDir() {
  const dir = path.resolve(process.env.WEB_DIR ?? path.join(ROOT, 'build/web'));
  if (!existsSync(path.join(dir, 'index.html'))) throw new Error(`no page in ${dir}: run make web first`);
  return dir;
}

// The built page served on 127.0.0.1 and one browser on a fresh profile with a phone page:
// what a test of a first visit needs; close() ends all three.
export async function gameSession({ viewport = PHONE } = {}) {
  const server = await startServer(webDir());
  const profile = await mkdtemp(path.join(os.tmpdir(), 'carpet-web-'));
  const browser = await launch({ userDataDir: profile, viewport });
  const page = await phonePage(browser, viewport);
  return {
    server,
    browser,
    page,
    async close() {
      await browser.close().catch(() => {});
      await server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Polls fn until it returns something truthy; fails with what it last saw after timeoutMs.
export async function waitUntil(fn, { timeoutMs = 30_000, everyMs = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await fn();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what} (last: ${String(last).slice(0, 300)})`);
    await sleep(everyMs);
  }
}

export async function hookReady(page, timeoutMs = 60_000) {
  await waitUntil(() => page.evaluate(() => typeof window.carpetCleaner?.dumpScene === 'function'), {
    timeoutMs,
    what: 'window.carpetCleaner',
  });
}

// Waits until the game has run `count` more frames (the page's frame counter): what a test
// sent by then has been seen, however slowly the software renderer draws.
export async function waitFrames(page, count = 3) {
  const frames = () => page.evaluate(() => window.carpetCleaner.state().frames);
  const target = (await frames()) + count;
  await waitUntil(async () => (await frames()) >= target, { what: `${count} frames`, everyMs: 30 });
}

export async function scene(page) {
  const text = await page.evaluate(() => window.carpetCleaner.dumpScene());
  return parseScene(String(text ?? ''));
}

export async function settings(page) {
  return page.evaluate(() => window.carpetCleaner.settings());
}

export async function records(page, name) {
  return page.evaluate((n) => window.carpetCleaner.records(n), name);
}

// Waits until the scene dump satisfies test(scene); returns that scene.
export async function waitForScene(page, test, what, timeoutMs = 60_000) {
  try {
    return await waitUntil(
      async () => {
        const s = await scene(page);
        return test(s) ? s : null;
      },
      { timeoutMs, what, everyMs: 150 },
    );
  } catch (e) {
    // What the page said and how far it got, to tell a page that never started from a game
    // that went elsewhere.
    const state = await page.evaluate(() => window.carpetCleaner?.state?.()).catch(() => null);
    const status = await page.evaluate(() => document.getElementById('status')?.textContent).catch(() => null);
    e.message += `\npage state: ${JSON.stringify(state)}\nstatus line: ${status}\nconsole: ${(page.consoleLines ?? []).slice(-8).join(' | ')}`;
    throw e;
  }
}

// The canvas on the page: CSS box and drawable size.
export async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, drawableWidth: c.width, drawableHeight: c.height };
  });
}

export async function screenMap(page) {
  return referenceToPage(await canvasBox(page));
}

// A finger's tap on the centre of an interface object of the scene.
export async function tapObject(page, fingers, name) {
  const s = await scene(page);
  const o = s.find(name);
  if (!o?.rect) throw new Error(`${name} is not in the scene`);
  if (!o.visible) throw new Error(`${name} is not visible`);
  const p = (await screenMap(page)).centre(o.rect);
  await fingers.tap(p.x, p.y);
  return p;
}

// The loading picture gone, the game scene shown.
export function gameShown(s) {
  return s.has('Game') && !s.has('Loading') && s.find('CarpetUI')?.visible;
}

export function privacyShown(s) {
  const accept = s.find('Button_AcceptPrivacy');
  return Boolean(accept?.visible && accept.interactable);
}

export function stagePercent(s) {
  const fill = s.find('Fillbar', 'TopBar');
  return fill?.fill ?? null;
}

export function machinePosition(s) {
  return s.find('CleanMachine')?.at ?? null;
}

export function cashShown(s) {
  const label = s.find('CashLabel', 'TopBar');
  const m = label?.text?.match(/(-?[\d,. ]+)$/);
  return m ? Number(m[1].replace(/[^\d-]/g, '')) : null;
}

export function levelShown(s) {
  const m = s.find('LevelCounter')?.text?.match(/(\d+)/);
  return m ? Number(m[1]) : null;
}
