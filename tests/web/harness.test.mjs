// The browser tests' own tools, without a browser: the static server keeps to its folder, the
// reference pixels land where the window build's letterbox puts them, the scene dump is read
// as the game writes it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { letterbox, parseScene, referenceToPage } from './lib/scene.mjs';
import { resolveUnder, startServer } from './lib/server.mjs';
import { behind, progressOf } from './lib/persisted.mjs';

test('the static server serves its folder and nothing outside it', async () => {
  const top = await mkdtemp(path.join(os.tmpdir(), 'carpet-serve-'));
  const root = path.join(top, 'site');
  await mkdir(root);
  await writeFile(path.join(root, 'index.html'), '<p>page</p>');
  await writeFile(path.join(root, 'game.wasm'), Buffer.from([0, 97, 115, 109]));
  await writeFile(path.join(top, 'secret.txt'), 'outside');
  const server = await startServer(root, { gzip: true });
  try {
    assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const page = await fetch(server.url);
    assert.equal(page.status, 200);
    assert.equal(await page.text(), '<p>page</p>');
    const wasm = await fetch(`${server.url}game.wasm`);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm', 'streaming compilation needs its type');
    assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer())], [0, 97, 115, 109]);
    for (const bad of ['../secret.txt', '%2e%2e/secret.txt', '..%2fsecret.txt', 'a/../../secret.txt']) {
      const r = await fetch(`${server.url}${bad}`);
      assert.notEqual(r.status, 200, bad);
    }
    assert.equal((await fetch(`${server.url}missing.js`)).status, 404);
    assert.equal((await fetch(server.url, { method: 'POST' })).status, 405);
  } finally {
    await server.close();
    await rm(top, { recursive: true, force: true });
  }
  for (const [p, inside] of [
    ['/index.html', true],
    ['/../x', true], // normalised at the root, as a browser would
    ['/%2e%2e/x', true],
    ['/a%00b', false],
    ['/%zz', false],
  ])
    assert.equal(resolveUnder('/srv/site', p)?.startsWith('/srv/site') ?? false, inside, p);
});

test('reference pixels map onto the letterboxed canvas as the window build letterboxes', () => {
  // A phone in portrait: bars above and below. The reference shape: none. A wide window: bars
  // at the sides.
  assert.deepEqual(letterbox(1170, 2532), { x: 0, y: 225, width: 1170, height: 2081 });
  assert.deepEqual(letterbox(750, 1334), { x: 0, y: 0, width: 750, height: 1334 });
  assert.deepEqual(letterbox(1600, 1334), { x: 425, y: 0, width: 750, height: 1334 });
  const map = referenceToPage({ left: 0, top: 0, width: 390, height: 844, drawableWidth: 1170, drawableHeight: 2532 });
  assert.deepEqual(map.point(0, 0), { x: 0, y: 75 });
  const far = map.point(750, 1334);
  assert.ok(Math.abs(far.x - 390) < 1e-9 && Math.abs(far.y - (225 + 2081) / 3) < 1e-9);
  // Accept's centre, the spot a thumb aims at.
  const accept = map.centre({ x: 155, y: 887, width: 440, height: 110 });
  assert.ok(Math.abs(accept.x - 195) < 1e-9);
  assert.ok(Math.abs(accept.y - (225 + (942 * 2081) / 1334) / 3) < 1e-9);
});

test('the scene dump is read object by object', () => {
  const s = parseScene(
    [
      'Scene Game',
      '  CleanMachine [active] layer=Default tag=Untagged at (-23.83, 1.31, 6.54)',
      '  CarpetUI [active] layer=Default tag=CanvasMain at (0.00, 0.00, 0.00) : Canvas, UIManager, UICarpet ui=Canvas rect=(0, 0, 750, 1334) visible',
      '    TopBar [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image ui=Image rect=(0, 0, 750, 200) visible',
      '      Fillbar [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image ui=Image rect=(38, 120, 388, 48) visible fill=0.420',
      '    Popup_Privacy [inactive] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform ui=Rect rect=(0, 0, 750, 1334) hidden',
      '      Button_AcceptPrivacy [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image, Button ui=Button rect=(155, 887, 440, 110) hidden interactable text="Say \\"yes\\""',
      'Scene DontDestroyOnLoad',
      '  Main Camera [active] layer=Default tag=MainCamera at (-30.50, 15.00, 6.54) : Camera',
    ].join('\n'),
  );
  assert.deepEqual(s.scenes, ['Game', 'DontDestroyOnLoad']);
  assert.ok(s.has('Game') && !s.has('Loading'));
  assert.deepEqual(s.find('CleanMachine').at, { x: -23.83, y: 1.31, z: 6.54 });
  assert.equal(s.find('Fillbar', 'TopBar').fill, 0.42);
  const accept = s.find('Button_AcceptPrivacy');
  assert.deepEqual(accept.rect, { x: 155, y: 887, width: 440, height: 110 });
  assert.equal(accept.visible, false);
  assert.equal(accept.interactable, true);
  assert.equal(accept.text, 'Say "yes"');
  assert.equal(accept.parent.name, 'Popup_Privacy');
  assert.equal(s.find('Main Camera').scene, 'DontDestroyOnLoad');
  assert.equal(s.find('Fillbar', 'Popup_Privacy'), null);
});

test('a save is behind another only in the counters it lowers', () => {
  const then = progressOf({ open_app_count: '4', player_carpet: '1', total_cash: '110', offline_income: '1798950000' });
  assert.deepEqual(behind(then, then), []);
  assert.deepEqual(behind(progressOf({ ...strings(then), open_app_count: '5' }), then), []);
  assert.deepEqual(behind(progressOf({ ...strings(then), open_app_count: '3' }), then), ['open_app_count']);
  assert.deepEqual(behind(progressOf({ ...strings(then), total_cash: '0', offline_income: '1' }), then), ['total_cash', 'offline_income']);
  // A missing save counts as nothing achieved.
  assert.deepEqual(behind(progressOf(null), then), ['open_app_count', 'player_carpet', 'total_cash', 'offline_income']);
});

function strings(o) {
  return Object.fromEntries(Object.entries(o).map(([k, v]) => [k, String(v)]));
}
