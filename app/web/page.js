// The page around the game: checks what the browser offers, makes sure one tab at a time plays
// on the save, reads the save folder in from IndexedDB before the game starts and writes it
// back, tells the game when the page goes to the background, starts the sound on the first
// touch, and offers window.carpetCleaner to tests and to people reporting faults.
'use strict';
(function () {
  const SAVE = '/save';
  const LOCK = 'carpet-cleaner-save';
  const statusLine = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // What window.carpetCleaner.state() reports; the game fills in its part.
  const state = {
    phase: 'starting',     // starting, waiting (another tab plays), loading, playing, stopped, error, unsupported
    frames: 0,             // frames the game has run
    firstGameFrame: null,  // the frame at which the loading picture went and the game showed
    firstFrameMs: null,    // performance.now() when the first frame (the loading picture) was drawn
    gameShownMs: null,     // and when the game showed
    persisted: 0,          // writes of the save folder to IndexedDB that succeeded
    persistFailures: 0,    // and those that failed
    persistedSettings: null,  // the settings rows as they were when the latest good write began
    persisting: false,
    autoplay: null,        // done, or failed: why, once a ?autoplay run ended
    singleWriter: 'none',  // how other tabs are kept off the save: locks, channel or none
  };

  function show(text, notice) {
    statusLine.textContent = text;
    statusLine.className = notice ? 'notice' : '';
    statusLine.hidden = false;
  }
  function hide() { statusLine.hidden = true; }

  function supported() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This game needs a browser with WebAssembly.';
    try {
      if (document.createElement('canvas').getContext('webgl2')) return null;
    } catch (e) { /* answered below */ }
    return 'This game needs a browser with WebGL 2 (turned on, and a graphics driver it accepts).';
  }

  // --- the address's switches, as the command line ---------------------------------------------
  function argumentsFromAddress() {
    const query = new URLSearchParams(location.search);
    const args = [];
    for (const name of ['seed', 'autoplay']) {
      if (query.has(name)) args.push('--' + name, query.get(name) || '1');
    }
    for (const name of ['debug-panel', 'show-frame-time']) {
      if (query.has(name)) args.push('--' + name);
    }
    return args;
  }

  // --- the save folder in IndexedDB --------------------------------------------------------------
  let writeAgain = false;
  function settingsNow() {
    try { return JSON.parse(Module.ccall('carpet_settings', 'string', [], [])); } catch (e) { return null; }
  }
  function persist() {
    if (state.persisting) { writeAgain = true; return; }
    state.persisting = true;
    // The write takes the files as they are when it reads them, never older than now.
    const settings = settingsNow();
    FS.syncfs(false, function (error) {
      state.persisting = false;
      if (error) {
        state.persistFailures++;
        const text = 'The progress could not be kept in this browser\'s storage (' + (error.message || error) +
          '); it is kept while this page stays open.';
        console.error('carpet-cleaner: ' + text);
        show(text);
      } else {
        state.persisted++;
        state.persistedSettings = settings;
        state.persistedAt = Date.now();
        console.log('carpet-cleaner: save persisted ' + state.persisted);
        if (state.persistFailures && statusLine.className === '') hide();
      }
      if (writeAgain) { writeAgain = false; persist(); }
    });
  }

  function readSaveFolder() {
    FS.mkdir(SAVE);
    FS.mount(IDBFS, {}, SAVE);
    addRunDependency('save folder');
    FS.syncfs(true, function (error) {
      if (error) {
        // The game still starts (on an empty save); it says so and keeps what is played.
        const text = 'The saved progress could not be read from this browser\'s storage (' +
          (error.message || error) + ').';
        console.error('carpet-cleaner: ' + text);
        show(text);
      }
      removeRunDependency('save folder');
    });
  }

  // --- the page's life -----------------------------------------------------------------------------
  let background = false;
  function toBackground() {
    if (background || !state.running) return;
    background = true;
    Module.ccall('carpet_set_background', null, ['number'], [1]);
  }
  function toForeground() {
    if (!background || !state.running) return;
    background = false;
    Module.ccall('carpet_set_background', null, ['number'], [0]);
  }
  document.addEventListener('visibilitychange', function () {
    document.visibilityState === 'hidden' ? toBackground() : toForeground();
  });
  window.addEventListener('pagehide', toBackground);
  window.addEventListener('pageshow', function (event) {
    if (event.persisted && document.visibilityState !== 'hidden') toForeground();
  });

  // Browsers keep sound off until a touch: the first one starts it.
  function startSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if (audio && audio.state === 'running') {
      for (const type of ['pointerdown', 'touchend', 'keydown']) window.removeEventListener(type, startSound, true);
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, startSound, true);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    show('The graphics were lost; reload the page to play on (the progress is kept).');
  });

  // --- the game ----------------------------------------------------------------------------------
  const Module = window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    preRun: [readSaveFolder],
    onRuntimeInitialized: function () { state.running = true; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    carpetPage: {
      state: state,
      persist: persist,
      fail: function (text) { state.phase = 'error'; show(text); },
    },
  };
  Object.defineProperty(state, 'phase', {
    enumerable: true,
    get: function () { return this._phase; },
    set: function (value) {
      this._phase = value;
      if (value === 'playing' && statusLine.className === 'notice') hide();
    },
  });
  state.phase = 'starting';

  function startGame() {
    state.phase = 'loading';
    show('Loading…', true);
    const script = document.createElement('script');
    script.src = 'carpet-cleaner.js';
    script.onerror = function () { Module.carpetPage.fail('The game could not be loaded; reload the page.'); };
    document.body.appendChild(script);
  }

  // One tab plays on the save at a time: a second one waits, says so, and starts (reading the
  // save anew) once the first is closed. Web Locks where the page is a secure context; else a
  // broadcast channel asks whether another tab plays.
  function waitForOtherTab() {
    state.phase = 'waiting';
    show('The game is open in another tab or window. Close that one and it goes on here.', true);
  }
  function claimSave() {
    if (navigator.locks && navigator.locks.request) {
      state.singleWriter = 'locks';
      const refused = function (error) {
        // A browser that offers locks but refuses them here still plays, alone as far as it knows.
        console.error('carpet-cleaner: no lock on the save (' + error + '); playing without one');
        state.singleWriter = 'none';
        if (state.phase === 'starting' || state.phase === 'waiting') startGame();
      };
      try {
        navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
          if (lock) { startGame(); return new Promise(function () {}); }  // held for the page's life
          waitForOtherTab();
          return navigator.locks.request(LOCK, function () { startGame(); return new Promise(function () {}); });
        }).catch(refused);
      } catch (error) {
        refused(error);
      }
      return;
    }
    if (typeof BroadcastChannel !== 'function') { startGame(); return; }
    state.singleWriter = 'channel';
    const channel = new BroadcastChannel(LOCK);
    let answered = false;
    channel.onmessage = function (event) {
      const kind = event.data && event.data.kind;
      if (kind === 'who' && (state.phase === 'loading' || state.running)) channel.postMessage({ kind: 'here' });
      else if (kind === 'here' && state.phase === 'starting') answered = true;
      else if (kind === 'gone' && state.phase === 'waiting') startGame();
    };
    window.addEventListener('pagehide', function () {
      if (state.phase !== 'waiting') channel.postMessage({ kind: 'gone' });
    });
    channel.postMessage({ kind: 'who' });
    setTimeout(function () { answered ? waitForOtherTab() : startGame(); }, 300);
  }

  // --- the test hook ---------------------------------------------------------------------------------
  window.carpetCleaner = {
    // The text of --dump-scene: the scene tree, interface rectangles in reference pixels.
    dumpScene: function () { return state.running ? Module.ccall('carpet_dump_scene', 'string', [], []) : null; },
    // The save's settings rows, {name: text}.
    settings: function () { return state.running ? settingsNow() : null; },
    // The text of one record file of services/ (android.jsonl, ads.jsonl, ...); null when absent.
    records: function (name) {
      if (!state.running || typeof name !== 'string' || !/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name)) return null;
      try { return FS.readFile(SAVE + '/services/' + name, { encoding: 'utf8' }); } catch (e) { return null; }
    },
    state: function () { const copy = Object.assign({}, state); delete copy._phase; return copy; },
  };

  const missing = supported();
  if (missing) {
    state.phase = 'unsupported';
    show(missing, true);
    return;
  }
  claimSave();
})();
