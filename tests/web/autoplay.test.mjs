// ?autoplay=1: the built-in player plays the first carpet in the page; a reload of the page
// (no switches) finds the save in the browser: level 2, the carpet's cash paid, the privacy
// popup already accepted.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { SMALL_PHONE } from './lib/browser.mjs';
import { cashShown, gameSession, gameShown, hookReady, levelShown, settings, waitForScene, waitUntil } from './lib/game.mjs';

describe('a carpet played by the built-in player in the page', () => {
  let session;
  let server;
  let page;

  before(async () => {
    // One device pixel per CSS pixel: the carpet takes its minute and a half of play whatever
    // the screen, and a software renderer leaves more of the machine to the other tests.
    session = await gameSession({ viewport: SMALL_PHONE });
    ({ server, page } = session);
  });

  after(() => session?.close());

  test('?autoplay=1 plays a carpet and a reload shows level 2 with the cash paid', async () => {
    await page.goto(`${server.url}?autoplay=1&seed=5`, { waitUntil: 'load' });
    await hookReady(page);
    const start = await waitForScene(page, gameShown, 'the game', 30_000);
    const cashBefore = cashShown(start);
    assert.equal(levelShown(start), 1);
    // One carpet: three stages and the popup, about 80 s of game time.
    const done = await waitUntil(
      async () => {
        const s = await settings(page);
        return Number(s.player_carpet) >= 1 ? s : null;
      },
      { timeoutMs: 240_000, everyMs: 500, what: 'the first carpet finished (player_carpet 1)' },
    );
    const earned = Number(done.total_cash);
    assert.ok(earned === 110 || earned === 550, `the first carpet pays 110, or 550 after a video: ${earned}`);
    const cash = Number(done.player_cash);
    assert.equal(cash, cashBefore + earned, 'the cash is paid into the account');

    // A reload, as a player coming back; the page saves on the way out.
    await page.goto(server.url, { waitUntil: 'load' });
    await hookReady(page);
    const back = await waitForScene(page, gameShown, 'the game after the reload', 30_000);
    assert.equal(levelShown(back), 2, 'level 2 after the reload');
    assert.equal(cashShown(back), cash, 'the cash label shows the saved cash');
    assert.ok(!back.find('Popup_Privacy')?.visible, 'the privacy popup stays accepted');
    const saved = await settings(page);
    assert.equal(saved.player_carpet, '1');
    assert.equal(Number(saved.player_cash), cash);
    assert.deepEqual(page.errors, [], 'no script errors');
  });
});
