// The page's service worker. It keeps the files of one build in a cache named after that build,
// so that the game starts and plays with no network, and it never mixes two builds: a newer
// build's files are all fetched and checked against their hashes before it takes over, and the
// page it serves comes whole from one cache. It touches nothing but its own caches (the save
// lives in IndexedDB, which it never opens).
'use strict';

// Filled in by the build (cmake/stamp_service_worker.cmake): the build's name is the hash of
// its files, and each file's SHA-256.
const BUILD = '@CARPET_BUILD@';
const FILES = @CARPET_FILES@;

const PREFIX = 'carpet-cleaner-';
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file fresh from the server (never the browser's HTTP cache, which may hold another
// build's copy), refused unless it is byte for byte the file this build was made with.
async function fetchChecked(file) {
  const response = await fetch(new Request(file.url, { cache: 'reload' }));
  if (!response.ok) throw new Error(file.url + ': ' + response.status);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== file.sha256) throw new Error(file.url + ' is not the file of build ' + BUILD);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));
    // Written only once every file checked out: a half-fetched build is never kept.
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.url, responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks a waiting build to take over before it loads any game file of its own.
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
  if (event.data === 'build' && event.source) event.source.postMessage({ build: BUILD });
});

// The page's folder, under any of its addresses (with ?autoplay=1, say), is index.html.
function cacheKey(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const rest = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (rest === '' || rest === 'index.html')) return 'index.html';
  return FILES.some((file) => file.url === rest) ? rest : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const key = cacheKey(event.request);
  if (!key) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    // Before the first install has finished, the network still serves the page.
    return kept || fetch(event.request);
  })());
});
