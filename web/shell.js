// The page around the game: a loading bar while the files arrive, the save folder kept on
// IndexedDB, the page's visibility as the application pause, the back gesture as the back key,
// audio unlocked by the first touch, offline play through the service worker.
// Query parameters become the program's options: ?level=3&seed=7 -> --level 3 --seed 7,
// ?bot -> --bot (flags without a value).
'use strict';
(function () {
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  function optionsFromQuery() {
    const args = ['--data', '/data'];
    for (const [k, v] of new URLSearchParams(location.search)) {
      if (!/^[a-z][a-z-]*$/.test(k)) continue;
      args.push('--' + k);
      if (v !== '') args.push(v);
    }
    return args;
  }

  const lines = [];
  window.gpLines = lines;  // what the program printed, for tests
  window.gpState = 'loading';

  let persisting = false, persistAgain = false;
  function persist() {
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.error('glimmerpop: saves not kept: ' + err);
      if (persistAgain) { persistAgain = false; persist(); }
      else window.gpSaved = (window.gpSaved || 0) + 1;
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: optionsFromQuery(),
    print: function (t) { lines.push(t); console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || '');
      if (m) fill.style.width = (100 * m[1] / m[2]).toFixed(1) + '%';
      status.textContent = m ? 'Loading…' : (t || '');
    },
    preRun: [function () {
      ENV.GP_FONT_DIR = '/fonts';
      FS.mkdir('/saves');
      FS.mount(IDBFS, {}, '/saves');
      addRunDependency('gp-saves');
      FS.syncfs(true, function (err) {
        if (err) console.error('glimmerpop: saves not read: ' + err);
        removeRunDependency('gp-saves');
      });
    }],
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      Module.callMain(Module.arguments);
      // A run without a window (headless, --dump-prefs) has ended when main returns.
      if (window.gpState === 'loading') {
        window.gpState = 'ended';
        loading.style.display = 'none';
      }
    },
    gpStarted: function () {
      loading.style.display = 'none';
      window.gpState = 'running';
    },
    gpEnded: function (code) {
      window.gpState = 'ended';
      window.gpExit = code;
    },
    gpPersist: persist,
  };

  document.addEventListener('visibilitychange', function () {
    if (Module._gp_web_visibility) Module._gp_web_visibility(document.hidden ? 1 : 0);
  });
  window.addEventListener('pagehide', function () {
    if (Module._gp_web_visibility) Module._gp_web_visibility(1);
  });

  // The back gesture: one history entry of our own is kept, and going back from it is the
  // game's back key (which closes a dialog, pauses a level, or asks to quit).
  history.replaceState({gp: 'base'}, '');
  history.pushState({gp: 'game'}, '');
  window.addEventListener('popstate', function () {
    if (Module._gp_web_back) Module._gp_web_back();
    history.pushState({gp: 'game'}, '');
  });

  // Browsers start audio suspended until the player touches the page.
  function unlockAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  for (const ev of ['touchstart', 'touchend', 'mousedown', 'keydown'])
    document.addEventListener(ev, unlockAudio, {capture: true, passive: true});

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline play: ' + e); });
})();
