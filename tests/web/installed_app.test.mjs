// The page installed as an app: its manifest and icons are what browsers ask before they offer
// "Add to Home screen" (and Chromium's own installability report agrees); after one visit the
// game starts and plays a carpet by touch with the network off; a new build served at the same
// address takes over at the next visit, whole and with the progress kept, and a build whose
// files do not match their hashes is never taken.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { Fingers, SMALL_PHONE, launch, phonePage } from './lib/browser.mjs';
import { startServer } from './lib/server.mjs';
import { ROOT, gameShown, hookReady, levelShown, settings, waitForScene, waitUntil, webDir } from './lib/game.mjs';
import { playCarpetByTouch } from './lib/touch_carpet.mjs';

// The PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'a PNG file');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// The page's own view of its offline state (offline.js) and the caches the worker keeps.
const offlineState = (page) => page.evaluate(() => window.carpetCleanerOffline.state);
const cacheNames = (page) => page.evaluate(() => caches.keys());

// Builds a new version in place: a changed file and the service worker stamped again, as
// `make web` does after a change.
function stamp(dir) {
  execFileSync('cmake', [`-DWEB_DIR=${dir}`, `-DTEMPLATE=${path.join(ROOT, 'app/web/sw.js')}`, '-P',
    path.join(ROOT, 'cmake/stamp_service_worker.cmake')], { stdio: 'ignore' });
}
async function buildOf(dir) {
  return (await readFile(path.join(dir, 'sw.js'), 'utf8')).match(/const BUILD = '([0-9a-f]+)'/)[1];
}

describe('the page installed as an app', () => {
  let site;     // a copy of the built page that the tests change into newer builds
  let server;
  let browser;
  let page;
  let fingers;
  let profile;

  before(async () => {
    site = await mkdtemp(path.join(os.tmpdir(), 'carpet-site-'));
    await cp(webDir(), site, { recursive: true });
    server = await startServer(site);
    profile = await mkdtemp(path.join(os.tmpdir(), 'carpet-web-'));
    // One device pixel a CSS pixel: a whole carpet by touch is many frames for the software
    // renderer.
    browser = await launch({ userDataDir: profile, viewport: SMALL_PHONE });
    page = await phonePage(browser, SMALL_PHONE);
    fingers = await Fingers.of(page);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
    for (const dir of [profile, site]) if (dir) await rm(dir, { recursive: true, force: true });
  });

  test('the manifest and icons are what browsers ask to offer installation', async () => {
    await page.goto(`${server.url}?seed=3`, { waitUntil: 'load' });
    const links = await page.evaluate(() => ({
      manifest: document.querySelector('link[rel=manifest]')?.getAttribute('href'),
      apple: document.querySelector('link[rel=apple-touch-icon]')?.getAttribute('href'),
      viewport: document.querySelector('meta[name=viewport]')?.content,
      theme: document.querySelector('meta[name=theme-color]')?.content,
    }));
    assert.ok(links.viewport.includes('viewport-fit=cover'), 'the page reaches under the notch and home bar');
    const manifest = JSON.parse(await readFile(path.join(site, links.manifest), 'utf8'));
    assert.equal(manifest.name, 'Carpet Cleaner');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, `short name fits under an icon: ${manifest.short_name}`);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.start_url, './');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    assert.equal(links.theme, manifest.theme_color, 'the page and the manifest share the theme colour');
    const icons = manifest.icons.map((i) => ({ ...i, purpose: i.purpose ?? 'any' }));
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [192, 'maskable'], [512, 'maskable']]) {
      const icon = icons.find((i) => i.sizes === `${size}x${size}` && i.purpose.split(' ').includes(purpose));
      assert.ok(icon, `a ${purpose} icon of ${size} px`);
      assert.equal(icon.type, 'image/png');
      assert.deepEqual(pngSize(await readFile(path.join(site, icon.src))), [size, size], icon.src);
    }
    assert.deepEqual(pngSize(await readFile(path.join(site, links.apple))), [180, 180], 'the apple-touch icon');

    // Chromium's own verdict, once the service worker runs the page.
    await waitUntil(async () => (await offlineState(page)).worker === 'ready', { what: 'the worker ready', timeoutMs: 60_000 });
    const cdp = await page.createCDPSession();
    const parsed = await cdp.send('Page.getAppManifest');
    assert.deepEqual(parsed.errors, [], 'Chromium reads the manifest without errors');
    const report = await cdp.send('Page.getInstallabilityErrors');
    console.log(`installability: ${JSON.stringify(report.installabilityErrors)}`);
    assert.deepEqual(report.installabilityErrors, [], 'Chromium finds the page installable');
    await cdp.detach();
  });

  test('after one visit the game starts and plays a carpet by touch with the network off', async () => {
    await hookReady(page);
    const build = await buildOf(site);
    await waitUntil(async () => (await cacheNames(page)).includes(`carpet-cleaner-${build}`), { what: 'the build kept' });
    // Off: the server answers nothing, and the browser is told it has no network at all.
    server.setOnline(false);
    const offline = await page.createCDPSession();
    await offline.send('Network.enable');
    await offline.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const served = [];
    page.on('response', (r) => served.push({ url: r.url(), worker: r.fromServiceWorker(), status: r.status() }));
    const t0 = Date.now();
    try {
      await page.reload({ waitUntil: 'load' });
      await hookReady(page);
      await waitForScene(page, gameShown, 'the game, offline', 60_000);
      const startMs = Date.now() - t0;
      assert.equal(await page.evaluate(() => navigator.onLine), false, 'the browser knows it is offline');
      const { lanes, speed } = await playCarpetByTouch(page, fingers);
      const playMs = Date.now() - t0 - startMs;
      const saved = await settings(page);
      assert.equal(saved.player_carpet, '1', 'the carpet counts');
      const notCached = served.filter((r) => !r.worker || r.status !== 200);
      assert.deepEqual(notCached, [], 'every file came from the worker');
      console.log(`offline: started in ${(startMs / 1000).toFixed(1)} s from ${served.length} cached files, ` +
        `a carpet by touch in ${(playMs / 1000).toFixed(0)} s (${lanes} lanes, the finger at ${speed.toFixed(0)} px/s); ` +
        `requests that reached the switched-off server: ${server.requests().dropped}`);
      assert.deepEqual(page.errors, [], 'no script errors');
    } finally {
      // Online again for what follows, whatever happened here.
      page.removeAllListeners('response');
      await offline.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await offline.detach();
      server.setOnline(true);
    }
  });

  test('a new build takes over at the next visit, whole, and the progress stays', async () => {
    const old = await buildOf(site);
    await writeFile(path.join(site, 'page.js'),
      (await readFile(path.join(site, 'page.js'), 'utf8')) + '\nwindow.carpetCleanerTestBuild = 2;\n');
    stamp(site);
    const fresh = await buildOf(site);
    assert.notEqual(fresh, old);
    const t0 = Date.now();
    await page.reload({ waitUntil: 'load' });
    // The old build's page finds the new one, lets it take over and reloads into it.
    await waitUntil(() => page.evaluate(() => window.carpetCleanerTestBuild === 2), { what: 'the new page.js', timeoutMs: 60_000 });
    await hookReady(page);
    const s = await waitForScene(page, gameShown, 'the game of the new build', 60_000);
    const updateMs = Date.now() - t0;
    await waitUntil(async () => (await offlineState(page)).build === fresh, { what: `build ${fresh} serving the page` });
    assert.deepEqual(await cacheNames(page), [`carpet-cleaner-${fresh}`], 'only the new build is kept');
    assert.equal(levelShown(s), 2, 'the progress is kept: level 2');
    assert.equal((await settings(page)).player_carpet, '1');
    console.log(`update: ${old} -> ${fresh} in ${(updateMs / 1000).toFixed(1)} s, progress kept (level ${levelShown(s)})`);

    // A build whose files are not the ones its worker lists (a deploy half done) is refused:
    // the kept build goes on.
    const page2 = await readFile(path.join(site, 'page.js'), 'utf8');
    await writeFile(path.join(site, 'page.js'), page2 + '\nwindow.carpetCleanerTestBuild = 3;\n');
    stamp(site);
    await writeFile(path.join(site, 'page.js'), page2 + '\nwindow.carpetCleanerTestBuild = 4;\n');
    const half = await buildOf(site);
    await page.reload({ waitUntil: 'load' });
    await hookReady(page);
    await waitForScene(page, gameShown, 'the game after a half-done deploy', 60_000);
    await waitUntil(async () => !(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r?.installing))),
      { what: 'the refused build to be dropped' });
    assert.equal(await page.evaluate(() => window.carpetCleanerTestBuild), 2, 'the page is still the kept build');
    assert.deepEqual(await cacheNames(page), [`carpet-cleaner-${fresh}`], `build ${half} was not kept`);
    assert.equal((await settings(page)).player_carpet, '1');
  });
});
