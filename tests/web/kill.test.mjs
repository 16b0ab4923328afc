// The browser killed (SIGKILL to every one of its processes) at random moments of an autoplay
// run, again and again on the same profile: every reopening must find a save that loads, and
// never one behind the save that stood in IndexedDB just before the kill. WEB_KILLS sets the
// number of kills (30), WEB_KILL_SEED the moments. The kills are shared between three profiles,
// each with its own browser, played side by side where the machine has the cores.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { SMALL_PHONE, killBrowser, launch, phonePage, sleep } from './lib/browser.mjs';
import { startServer } from './lib/server.mjs';
import { gameShown, hookReady, levelShown, settings, waitForScene, webDir } from './lib/game.mjs';
import { behind, persistedSave, progressOf } from './lib/persisted.mjs';

const kills = Number(process.env.WEB_KILLS || 30);
const firstSeed = Number(process.env.WEB_KILL_SEED || 20270103);
// Two browsers at once want four or more cores between them (SwiftShader draws on the CPU).
const sideBySide = os.availableParallelism() >= 8;
const runs = Math.min(3, kills);

// A small fixed generator, so a failing run repeats with the same seed.
function generator(seed) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

// `count` kills on one profile, with moments drawn from `random`.
async function killRun(server, profile, count, random, label) {
  const figures = { kills: 0, reopenings: 0, savesLost: 0, killedWhileLoading: 0, killedAroundASave: 0, persistedSaves: 0, processesKilled: 0 };
  let lastPersisted = null;
  let lastSeenSecond = 0;
  const lost = [];

  // Opens the page on the profile left by the last kill; checks what it loaded.
  const open = async (round) => {
    const browser = await launch({ userDataDir: profile, viewport: SMALL_PHONE });
    const page = await phonePage(browser, SMALL_PHONE);
    // Not waited for here: the kill may come before the page has loaded.
    const loading = page.goto(`${server.url}?autoplay=3&seed=${round + 1}`, { waitUntil: 'load' });
    loading.catch(() => {});
    return { browser, page, loading };
  };

  const check = async (page, loading, round) => {
    await loading;
    await hookReady(page);
    const s = await waitForScene(page, gameShown, `the game after kill ${round}`, 30_000);
    const loaded = progressOf(await settings(page));
    assert.equal(levelShown(s), loaded.player_carpet + 1, 'the level shown is the saved one');
    figures.reopenings += 1;
    if (lastPersisted) {
      const back = behind(loaded, lastPersisted);
      if (back.length) {
        figures.savesLost += 1;
        lost.push({ round, back, loaded, persisted: lastPersisted });
      }
    }
  };

  for (let round = 0; round < count; ++round) {
    const { browser, page, loading } = await open(round);
    // The kill comes at a random moment. Half the rounds: from the navigation on, while the
    // page loads the save from IndexedDB and the game starts. The others: once the game shows
    // (the reopening checked), the player switches to another tab and back — the game goes to
    // the background, saves, and the page writes the save folder to IndexedDB — and the kill
    // lands before, during or after that write.
    const early = round > 0 && random() < 0.5;
    const checked = round > 0 ? check(page, loading, round).then(() => true, (e) => e) : Promise.resolve(false);
    if (early) {
      await sleep(200 + random() * 4_500);
      const phase = await page.evaluate(() => window.carpetCleaner?.state?.().phase).catch(() => null);
      assert.notEqual(phase, 'error', `reopening ${round} failed while it loaded`);
    } else {
      if (round > 0) {
        const result = await checked;
        if (result !== true) throw result;
      } else {
        await loading;
        await hookReady(page);
        await waitForScene(page, gameShown, 'the game', 30_000);
      }
      await sleep(random() * 800);
      const other = await browser.newPage();
      await other.bringToFront();
      const switched = Date.now();
      const killAt = random() * 2_500;
      await sleep(Math.min(killAt, 200 + random() * 800));
      // Back to the game, unless the kill comes first.
      if (Date.now() - switched < killAt) await page.bringToFront();
      const left = killAt - (Date.now() - switched);
      if (left > 0) await sleep(left);
    }

    // What stands in IndexedDB right now must survive the kill that follows.
    const persisted = await persistedSave(page).catch(() => null);
    figures.processesKilled += await killBrowser(browser);
    figures.kills += 1;
    const result = await checked;
    if (result instanceof assert.AssertionError) throw result;
    if (round > 0 && result !== true) figures.killedWhileLoading += 1;
    if (!early) figures.killedAroundASave += 1;
    if (persisted) {
      assert.equal(persisted.check, 'ok', `the persisted save is sound before kill ${round + 1}`);
      if (persisted.backup) assert.equal(persisted.backup.check, 'ok', 'the persisted backup is sound');
      const p = progressOf(persisted.settings);
      if (p.offline_income > lastSeenSecond) {
        figures.persistedSaves += 1;
        lastSeenSecond = p.offline_income;
      }
      const back = lastPersisted ? behind(p, lastPersisted) : [];
      assert.deepEqual(back, [], `IndexedDB went backwards between kills: ${JSON.stringify({ p, lastPersisted })}`);
      lastPersisted = p;
    }
  }

  // The last reopening, checked the same way, and closed normally.
  const { browser, page, loading } = await open(count);
  await check(page, loading, count);
  const final = await settings(page);
  await browser.close();

  console.log(
    `web kill test, ${label}: ${figures.kills} kills (${figures.processesKilled} processes), ${figures.reopenings} reopenings, ` +
      `${figures.savesLost} saves lost, ${figures.persistedSaves} distinct persisted saves seen, ` +
      `${figures.killedWhileLoading} kills before the game showed, ${figures.killedAroundASave} around a save to the background; ` +
      `finally open_app_count ${final.open_app_count}, player_carpet ${final.player_carpet}`,
  );
  assert.deepEqual(lost, [], 'no reopening went back past the last persisted save');
  assert.equal(figures.reopenings + figures.killedWhileLoading, count, 'every reopening showed the game or was killed first');
  assert.ok(figures.reopenings >= count / 4, `reopenings reached the game (${figures.reopenings})`);
  assert.ok(figures.persistedSaves >= count / 4, `saves reached IndexedDB during the run (${figures.persistedSaves})`);
}

describe('the browser killed during an autoplay run', { concurrency: sideBySide }, () => {
  let server;
  const profiles = [];

  before(async () => {
    server = await startServer(webDir());
  });

  after(async () => {
    await server?.close();
    for (const profile of profiles) await rm(profile, { recursive: true, force: true });
  });

  for (let run = 0; run < runs; ++run) {
    const count = Math.floor(kills / runs) + (run < kills % runs ? 1 : 0);
    const label = `profile ${run + 1} of ${runs}`;
    test(`${label}: ${count} kills, every reopening loads a save no older than the last persisted one`, async () => {
      const profile = await mkdtemp(path.join(os.tmpdir(), 'carpet-web-kill-'));
      profiles.push(profile);
      await killRun(server, profile, count, generator(firstSeed + run), label);
    });
  }
});
