// Starts the game on the page: the emscripten module's settings, the splash's messages, and the
// service worker for offline play. A file of its own (the page allows no inline script); the site
// build writes the hashed name of the game's WebAssembly into it.
(function () {
  var status = document.getElementById('splash-status');
  var started = false;
  function fail(text) {
    document.documentElement.classList.add('zentrova-failed');
    status.textContent = text;
  }
  window.zentrovaTimings = { start: performance.now() };
  // The glue reads exactly these settings (-sINCOMING_MODULE_JS_API in CMakeLists.txt): a new one
  // goes into both, or the glue never sees it.
  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    monitorRunDependencies: function (left) { if (!left) status.textContent = 'Starting…'; },
    onRuntimeInitialized: function () { started = true; window.zentrovaTimings.runtime = performance.now(); },
    onAbort: function () { fail('Zentrova stopped unexpectedly. Reload the page to play again.'); },
    // The site keeps the game under a name that carries its content hash.
    locateFile: function (file) { return file === 'zentrova.wasm' ? '@file:zentrova.wasm@' : file; },
  };
  // A browser too old for the game (no WebAssembly) says so instead of showing nothing.
  if (typeof WebAssembly !== 'object') fail('This browser cannot run Zentrova. Try a current Chrome, Safari or Firefox.');
  window.addEventListener('error', function (e) {
    if (!started && e.target && e.target.tagName === 'SCRIPT') fail('Zentrova could not be loaded. Check the connection and reload.');
  }, true);
  document.getElementById('play-again').addEventListener('click', function () { location.reload(); });
  // Nothing on the page is a document to scroll, zoom or long-press.
  ['contextmenu', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  // Offline play and home-screen installs, once the game is on screen (it must not slow the start).
  if ('serviceWorker' in navigator) {
    window.addEventListener('zentrova-running', function () {
      // A visit also asks for a newer release (browsers check only now and then by themselves);
      // it is cached in the background and starts on the next visit.
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
        .then(function (registration) { if (registration.active) return registration.update(); })
        .catch(function (e) { console.log('offline play unavailable: ' + e); });
    });
  }
})();
