// What the page has persisted: the save files as they stand in the browser's IndexedDB at this
// moment (not the page's working copy), read through the page's own origin and opened with
// the sqlite3 command-line tool.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Every value of every IndexedDB database of the page that holds file bytes (a Uint8Array, or
// an object with one under `contents`), by its key, base64-encoded.
async function storedFiles(page) {
  return page.evaluate(async () => {
    const out = {};
    const open = (name) =>
      new Promise((resolve, reject) => {
        const r = indexedDB.open(name);
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
        // Never create a database that is not there.
        r.onupgradeneeded = () => r.transaction.abort();
      });
    const base64 = (bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(s);
    };
    const bytesOf = (v) => {
      if (v instanceof Uint8Array) return v;
      if (v instanceof ArrayBuffer) return new Uint8Array(v);
      if (v && typeof v === 'object') {
        for (const k of ['contents', 'data', 'bytes']) {
          const inner = v[k];
          if (inner instanceof Uint8Array) return inner;
          if (inner instanceof ArrayBuffer) return new Uint8Array(inner);
        }
      }
      return null;
    };
    for (const { name } of await indexedDB.databases()) {
      let db;
      try {
        db = await open(name);
      } catch {
        continue;
      }
      for (const store of db.objectStoreNames) {
        await new Promise((resolve) => {
          const tx = db.transaction(store, 'readonly');
          const req = tx.objectStore(store).openCursor();
          req.onsuccess = () => {
            const c = req.result;
            if (!c) return;
            const bytes = bytesOf(c.value);
            if (bytes) out[`${name}/${store}/${String(c.key)}`] = base64(bytes);
            c.continue();
          };
          tx.oncomplete = resolve;
          tx.onerror = resolve;
          tx.onabort = resolve;
        });
      }
      db.close();
    }
    return out;
  });
}

// The persisted save: its settings rows as an object of texts and whether SQLite finds the file
// sound, or null when nothing is persisted yet. `backup` says the same of data.sqlite.bak.
export async function persistedSave(page) {
  const files = await storedFiles(page);
  const find = (suffix) => Object.keys(files).find((k) => k.endsWith(suffix));
  const main = find('/data.sqlite');
  if (!main) return null;
  const dir = mkdtempSync(path.join(os.tmpdir(), 'carpet-persisted-'));
  try {
    const read = (key, as) => {
      const file = path.join(dir, as);
      writeFileSync(file, Buffer.from(files[key], 'base64'));
      const journal = find(`/${path.basename(key)}-journal`);
      if (journal) writeFileSync(`${file}-journal`, Buffer.from(files[journal], 'base64'));
      return readSave(file);
    };
    const save = read(main, 'data.sqlite');
    const bak = find('/data.sqlite.bak');
    save.backup = bak ? read(bak, 'data.sqlite.bak') : null;
    return save;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A save file's check and settings rows, as the game would open it (a journal rolled back).
export function readSave(file) {
  const sql = (query) =>
    execFileSync('sqlite3', ['-batch', '-noheader', '-separator', '\t', file, query], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'pipe'],
    });
  let check;
  try {
    check = sql('PRAGMA quick_check').trim();
  } catch (e) {
    return { check: `unreadable: ${String(e.stderr ?? e).trim()}`, settings: {} };
  }
  const settings = {};
  try {
    for (const line of sql('SELECT property, value FROM settings').split('\n')) {
      if (!line) continue;
      const tab = line.indexOf('\t');
      settings[line.slice(0, tab)] = line.slice(tab + 1);
    }
  } catch {
    // no settings table: an empty save
  }
  return { check, settings };
}

// The counters a save only ever raises: starts of the game, carpets done, cash earned, and the
// second of the last save.
export const PROGRESS_KEYS = ['open_app_count', 'player_carpet', 'total_cash', 'offline_income'];

export function progressOf(settings) {
  return Object.fromEntries(PROGRESS_KEYS.map((k) => [k, Number(settings?.[k] ?? 0)]));
}

// The keys in which `now` is behind `then`.
export function behind(now, then) {
  return PROGRESS_KEYS.filter((k) => now[k] < then[k]);
}
