// The web rows of docs/performance.md, side by side in one run (scripts/web_perf.sh calls it):
//   - bytes transferred (gzip, as a static host sends them) for the game's page and for the bare
//     SDL2 + WebGL 2 page of bench/reference/bare_web.cpp, first visit;
//   - time from navigation to the first frame each presents, first visit (fresh profile);
//   - frame time p99 during the first stage of ?autoplay=1 in headless Chromium (the engine's
//     own figure, as the ?show-frame-time overlay shows it, and the interval between presented
//     frames), against the window build's on llvmpipe (Xvfb), read the same way.
// Usage: node perf.mjs --game DIR --bare DIR --desktop BINARY [--runs N]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { chromiumVersion, launch, phonePage, sleep } from './lib/browser.mjs';
import { frameMarks, instrumentFrames, intervals, median, percentile } from './lib/frames.mjs';
import { gameShown, hookReady, scene, waitForScene, waitUntil } from './lib/game.mjs';
import { parseScene } from './lib/scene.mjs';
import { startServer } from './lib/server.mjs';

const { values: args } = parseArgs({
  options: {
    game: { type: 'string' },
    bare: { type: 'string' },
    desktop: { type: 'string' },
    runs: { type: 'string', default: '5' },
    'stage-seconds': { type: 'string', default: '12' },
  },
});
const runs = Number(args.runs);
const stageSeconds = Number(args['stage-seconds']);

// One browser on a fresh profile, a page whose network traffic is counted.
async function withPage(fn) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'carpet-perf-'));
  const browser = await launch({ userDataDir: profile });
  try {
    const page = await phonePage(browser);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const transfer = { encoded: 0, decoded: 0, requests: 0, urls: new Set() };
    const decodedById = new Map();
    cdp.on('Network.dataReceived', (e) => decodedById.set(e.requestId, (decodedById.get(e.requestId) ?? 0) + e.dataLength));
    cdp.on('Network.loadingFinished', (e) => {
      transfer.encoded += e.encodedDataLength;
      transfer.decoded += decodedById.get(e.requestId) ?? 0;
      transfer.requests += 1;
    });
    cdp.on('Network.requestWillBeSent', (e) => transfer.urls.add(e.request.url));
    await instrumentFrames(page);
    return await fn(page, transfer);
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

async function firstVisit(url, isGame) {
  return withPage(async (page, transfer) => {
    await page.goto(url, { waitUntil: 'load' });
    const marks = await waitUntil(
      async () => {
        const m = await frameMarks(page);
        return m.firstFrame !== null ? m : null;
      },
      { timeoutMs: 60_000, what: 'a first frame' },
    );
    let gameAt = null;
    if (isGame) {
      await hookReady(page);
      await waitForScene(page, gameShown, 'the game scene', 60_000);
      gameAt = await page.evaluate(() => performance.now());
    } else {
      await sleep(1000);
    }
    // Everything the page fetched by now (the game's lazy files included).
    await sleep(300);
    return { firstFrame: marks.firstFrame, firstDraw: marks.firstDraw, gameAt, ...transfer, urls: [...transfer.urls] };
  });
}

const P99 = /p99 ([\d.]+) ms/;
// The frame-time overlay's line, "frame 4.2 ms   p99 7.9 ms".
const overlayCaption = (s) => s.objects.find((o) => P99.test(o.text ?? ''))?.text ?? '';

async function webStage(url) {
  return withPage(async (page) => {
    await page.goto(`${url}?autoplay=1&seed=5&show-frame-time`, { waitUntil: 'load' });
    await hookReady(page);
    await waitForScene(page, gameShown, 'the game scene', 60_000);
    const from = await page.evaluate(() => performance.now());
    await sleep(stageSeconds * 1000);
    const s = await scene(page);
    const caption = overlayCaption(s);
    const progress = s.find('ProgressText')?.text;
    const marks = await frameMarks(page);
    const to = await page.evaluate(() => performance.now());
    // The presented frames of the last five seconds, as the overlay's window.
    const gaps = intervals(marks.frames, Math.max(from, to - 5000), to);
    return { engineP99: Number(P99.exec(caption)?.[1] ?? NaN), caption, progress, presentedP99: percentile(gaps, 99), presentedMedian: median(gaps) };
  });
}

// The window build on llvmpipe in a real X window (Xvfb): the same overlay, read from the scene
// dump after 600 frames, inside the first stage (31 s of play for seed 5) at any frame rate
// from 25 to 60 a second.
function desktopStage(binary) {
  const data = mkdtempSync(path.join(os.tmpdir(), 'carpet-perf-desk-'));
  try {
    const frames = '600';
    const out = execFileSync(
      'xvfb-run',
      ['-a', '-s', '-screen 0 1280x1440x24', binary, '--autoplay', '1', '--seed', '5', '--frames', frames, '--show-frame-time', '--dump-scene', '--data-dir', data],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } },
    );
    const s = parseScene(out);
    const caption = overlayCaption(s);
    return { engineP99: Number(P99.exec(caption)?.[1] ?? NaN), caption, progress: s.find('ProgressText')?.text };
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

const fmtKB = (b) => `${(b / 1024).toFixed(0)} KB`;
const fmtMs = (v) => `${v.toFixed(0)} ms`;

async function main() {
  const game = await startServer(args.game, { gzip: true });
  const bare = await startServer(args.bare, { gzip: true });
  const visits = { game: [], bare: [] };
  const stages = { web: [], desktop: [] };
  try {
    // Alternating, so the machine's load falls on both alike.
    for (let i = 0; i < runs; ++i) {
      visits.bare.push(await firstVisit(bare.url, false));
      visits.game.push(await firstVisit(game.url, true));
    }
    for (let i = 0; i < Math.min(runs, 3); ++i) {
      stages.web.push(await webStage(game.url));
      if (args.desktop) stages.desktop.push(desktopStage(args.desktop));
    }
  } finally {
    await game.close();
    await bare.close();
  }
  const m = (list, key) => median(list.map((v) => v[key]).filter((v) => Number.isFinite(v)));
  const g = visits.game;
  const b = visits.bare;
  const rows = {
    chromium: chromiumVersion(),
    runs,
    gameBytes: m(g, 'encoded'),
    gameRaw: m(g, 'decoded'),
    gameRequests: m(g, 'requests'),
    bareBytes: m(b, 'encoded'),
    bareRaw: m(b, 'decoded'),
    gameFirstFrame: m(g, 'firstFrame'),
    bareFirstFrame: m(b, 'firstFrame'),
    gameShown: m(g, 'gameAt'),
    webEngineP99: m(stages.web, 'engineP99'),
    webPresentedP99: m(stages.web, 'presentedP99'),
    webPresentedMedian: m(stages.web, 'presentedMedian'),
    desktopEngineP99: m(stages.desktop, 'engineP99'),
    webCaptions: stages.web.map((s) => `${s.caption} (${s.progress})`),
    desktopCaptions: stages.desktop.map((s) => `${s.caption} (${s.progress})`),
    gameFiles: g[0]?.urls.map((u) => new URL(u).pathname),
  };
  console.log(JSON.stringify(rows, null, 2));
  console.log('');
  console.log('| what | game | reference | game / reference | goal |');
  console.log('|---|---|---|---|---|');
  console.log(
    `| page transferred, gzip, first visit (uncompressed) | ${fmtKB(rows.gameBytes)} (${fmtKB(rows.gameRaw)}), ${rows.gameRequests} files | bare SDL2 + WebGL 2 page: ${fmtKB(rows.bareBytes)} (${fmtKB(rows.bareRaw)}) | ${(rows.gameBytes / rows.bareBytes).toFixed(2)}x | — |`,
  );
  console.log(
    `| navigation to the first frame, first visit | ${fmtMs(rows.gameFirstFrame)} | bare page: ${fmtMs(rows.bareFirstFrame)} | ${(rows.gameFirstFrame / rows.bareFirstFrame).toFixed(2)}x | ≤ 3x |`,
  );
  console.log(`| navigation to the game scene shown (after the loading picture's 3 s) | ${fmtMs(rows.gameShown)} | — | — | — |`);
  console.log(
    `| frame time p99 over 5 s of the first stage of ?autoplay=1 --seed 5 (the engine's work per frame, as ?show-frame-time shows it) | headless Chromium, SwiftShader, 1170 x 2532 px: ${rows.webEngineP99.toFixed(1)} ms (presented frames: p99 ${rows.webPresentedP99.toFixed(1)} ms, median ${rows.webPresentedMedian.toFixed(1)} ms) | window build on llvmpipe (Xvfb), 750 x 1334 px: ${rows.desktopEngineP99.toFixed(1)} ms | ${(rows.webEngineP99 / rows.desktopEngineP99).toFixed(2)}x | — |`,
  );
}

await main();
