// Headless Chromium as a phone: 390 x 844 CSS pixels at device pixel ratio 3 with touch, WebGL 2
// from SwiftShader, and fingers put down through the DevTools protocol (Input.dispatchTouchEvent),
// which the page receives as real touch events.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The same screen at one device pixel per CSS pixel: a ninth of the pixels for the software
// renderer, for tests about the save rather than the picture.
export const SMALL_PHONE = { ...PHONE, deviceScaleFactor: 1 };

// The browser the tests drive: $CHROMIUM, else the first Chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH: run scripts/install-deps.sh web, or set CHROMIUM');
}

export function chromiumVersion() {
  return execFileSync(findChromium(), ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
}

export async function launch({ userDataDir, args = [], viewport = PHONE } = {}) {
  const flags = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    // This machine's network is closed: no calls home, no updates, no sync.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    // Nothing but the page's own server is ever reached (a tapped policy link included).
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    '--no-first-run',
    '--no-default-browser-check',
    // A headless page is never in front; its timers and frames must not be throttled for that.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${PHONE.width},${PHONE.height}`,
    ...args,
  ];
  // Chromium refuses to start as root with its sandbox on; everyone else keeps it.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir,
    args: flags,
    defaultViewport: viewport,
    protocolTimeout: 120_000,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  });
}

// A page in the phone's shape whose console lines and errors are kept (and echoed with
// WEB_TEST_VERBOSE=1). `viewport` changes the screen (a lower pixel ratio draws faster).
export async function phonePage(browser, viewport = PHONE) {
  const pages = await browser.pages();
  const page = pages.length ? pages[0] : await browser.newPage();
  await page.setViewport(viewport);
  page.consoleLines = [];
  page.errors = [];
  page.on('console', (m) => {
    page.consoleLines.push(m.text());
    if (process.env.WEB_TEST_VERBOSE) console.log(`[page] ${m.text()}`);
  });
  page.on('pageerror', (e) => {
    page.errors.push(String(e?.message ?? e));
    if (process.env.WEB_TEST_VERBOSE) console.log(`[page error] ${e}`);
  });
  return page;
}

// Fingers on the page, in CSS pixels. Each call changes one finger; the browser keeps the others
// down (the protocol tracks touch points by id), as a touch screen reports them.
export class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }

  static async of(page) {
    return new Fingers(await page.createCDPSession());
  }

  async send(type, id) {
    const p = this.down.get(id);
    const point = { id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 };
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints: [point] });
  }

  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.send('touchStart', id);
  }

  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.send('touchMove', id);
  }

  async lift(id) {
    await this.send('touchEnd', id);
    this.down.delete(id);
  }

  async liftAll() {
    for (const id of [...this.down.keys()]) await this.lift(id);
  }

  // One finger: down, a move a frame along the path of points, up.
  async tap(x, y, holdMs = 80) {
    await this.press(0, x, y);
    await sleep(holdMs);
    await this.lift(0);
  }

  async drag(path, { id = 0, stepMs = 16, lift = true } = {}) {
    const [first, ...rest] = path;
    await this.press(id, first.x, first.y);
    for (const p of rest) {
      await sleep(stepMs);
      await this.move(id, p.x, p.y);
    }
    if (lift) await this.lift(id);
  }
}

// Points every `step` CSS pixels along straight lines through the given corners.
export function polyline(corners, step = 6) {
  const out = [corners[0]];
  for (let i = 1; i < corners.length; ++i) {
    const a = corners[i - 1];
    const b = corners[i];
    const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / step));
    for (let k = 1; k <= n; ++k) out.push({ x: a.x + ((b.x - a.x) * k) / n, y: a.y + ((b.y - a.y) * k) / n });
  }
  return out;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Every process of the browser: the one puppeteer started and all its descendants (renderers,
// GPU, utility and zygote processes), found through /proc.
export function browserProcesses(browser) {
  const root = browser.process()?.pid;
  if (!root) return [];
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      // The command name is in parentheses and may hold spaces: fields follow the last ')'.
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  const queue = [root];
  while (queue.length) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return all;
}

// SIGKILL to every process of the browser at once, as the system does to a browser it ends;
// resolves when the main process is gone.
export async function killBrowser(browser) {
  const pids = browserProcesses(browser);
  const main = browser.process();
  const gone = new Promise((resolve) => {
    if (main.exitCode !== null || main.signalCode !== null) resolve();
    else main.once('exit', resolve);
  });
  for (const pid of pids) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  await gone;
  browser.disconnect?.();
  // The rest (zygote children reparented away) must be gone too before the profile is reused.
  for (let i = 0; i < 100 && pids.some(alive); ++i) await sleep(20);
  return pids.length;
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    const state = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return state.slice(state.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}
