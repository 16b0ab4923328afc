// The page as an installed app: registers the service worker that keeps this build for playing
// offline and, on an online start, lets a newer build take over before any game file of this
// one is loaded (a reload into the new build), so that one page never runs on two builds.
// page.js waits on carpetCleanerOffline.ready before it loads the game; it resolves true when
// the game may load, false when the page is about to reload into a newer build.
'use strict';
window.carpetCleanerOffline = (function () {
  // How long an online start waits to learn whether there is a newer build, and then for the
  // newer build to be fetched; past either the kept build plays and the newer one takes over at
  // the next start.
  const CHECK_MS = 5000;
  const FETCH_MS = 20000;

  const state = {
    worker: 'none',  // none, unsupported, installing, ready, updating, failed
    build: null,     // the build that serves this page, once the worker says
    error: null,
  };

  function within(ms, promise) {
    return Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error('timed out')), ms))]);
  }

  // Resolves true once `worker` is installed (or further), false if it was thrown away.
  function installed(worker) {
    return new Promise((resolve) => {
      const check = () => {
        if (worker.state === 'installed' || worker.state === 'activating' || worker.state === 'activated') resolve(true);
        else if (worker.state === 'redundant') resolve(false);
      };
      worker.addEventListener('statechange', check);
      check();
    });
  }

  function askBuild() {
    const controller = navigator.serviceWorker.controller;
    if (controller) controller.postMessage('build');
  }

  function say(text) {
    const line = document.getElementById('status');
    if (line) line.textContent = text;
  }

  // Another build taking over before this page has all its game files would mix the two: the
  // page reloads into it instead (a tab that started first, or this page's own takeOver).
  let filesLoaded = false;
  function watchTakeOver(hadController) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      askBuild();
      if (!hadController || filesLoaded) return;
      console.log('carpet-cleaner: a newer build took over; reloading into it');
      location.reload();
    });
  }

  function takeOver(worker) {
    state.worker = 'updating';
    say('Updating…');
    worker.postMessage('activate');
    // Reloads when the new build takes over; should that never be reported, the reload still
    // comes, so that this page never loads files once the new build is serving them.
    setTimeout(() => location.reload(), FETCH_MS);
    return false;
  }

  async function prepare() {
    if (!('serviceWorker' in navigator)) {
      state.worker = 'unsupported';
      return true;
    }
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data && event.data.build) state.build = event.data.build;
    });
    watchTakeOver(!!navigator.serviceWorker.controller);
    let registration;
    try {
      registration = await navigator.serviceWorker.register('sw.js');
    } catch (e) {
      // Plays on from the network; only offline play is lost.
      state.worker = 'failed';
      state.error = String(e && e.message || e);
      console.warn('carpet-cleaner: no offline play: ' + state.error);
      return true;
    }
    if (!navigator.serviceWorker.controller) {
      // The first visit: this build is fetched into the cache behind the game.
      state.worker = 'installing';
      const first = registration.installing || registration.waiting || registration.active;
      if (first) {
        installed(first).then((ok) => {
          state.worker = ok ? 'ready' : 'failed';
          if (!ok) state.error = 'the build could not be kept for offline play';
        });
      }
      return true;
    }
    askBuild();
    state.worker = 'ready';
    let next = registration.waiting || registration.installing;
    if (!next) {
      try {
        await within(CHECK_MS, registration.update());
      } catch (e) {
        return true;  // offline, or the server is slow: the kept build plays
      }
      next = registration.waiting || registration.installing;
    }
    if (!next) return true;
    say('Fetching the new version…');
    let ok = false;
    try {
      ok = await within(FETCH_MS, installed(next));
    } catch (e) {
      ok = false;
    }
    if (!ok) {
      say('Loading…');
      return true;
    }
    return takeOver(next);
  }

  // Installed, the screen stays upright: the manifest says so to the launcher, and where the
  // browser lets a page lock it, the page says so too.
  if (window.matchMedia && matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches &&
      screen.orientation && screen.orientation.lock) {
    screen.orientation.lock('portrait').catch(() => {});
  }

  return {
    state,
    ready: prepare(),
    // page.js: every file of the game is in (the program runs); nothing more is fetched.
    loaded() { filesLoaded = true; },
  };
})();
