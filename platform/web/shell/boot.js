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
  // The cover's picture workers (platform/web/worker_farm.js) start with the page: a core each but
  // the frame thread's, at most one a planet (12). One failing early leaves the pictures to the page.
  var workers = window.zentrovaWorkers = { script: '@file:worker.js@', module: null, started: [], broken: '' };
  function workersBroken(why) {
    workers.broken = workers.broken || String(why);
    workers.started.forEach(function (worker) { worker.terminate(); });
    workers.started = [];
  }
  try {
    var cores = Math.min(12, (Number(navigator.hardwareConcurrency) || 1) - 1);
    for (var i = 0; i < cores; i++) {
      var worker = new Worker(workers.script);
      worker.addEventListener('error', function (e) { workersBroken(e.message || 'an error in a worker'); });
      worker.addEventListener('message', function (e) { if (e.data && e.data.failed !== undefined) workersBroken(e.data.failed); });
      workers.started.push(worker);
    }
  } catch (e) {
    workersBroken(e);
  }
  // The glue reads exactly these settings (-sINCOMING_MODULE_JS_API in CMakeLists.txt): a new one
  // goes into both, or the glue never sees it.
  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    monitorRunDependencies: function (left) { if (!left) status.textContent = 'Starting…'; },
    onRuntimeInitialized: function () { started = true; window.zentrovaTimings.runtime = performance.now(); },
    onAbort: function () { fail('Zentrova stopped unexpectedly. Reload the page to play again.'); },
    // The page compiles the game (named by its content hash) and hands the module to the workers.
    instantiateWasm: function (imports, done) {
      var url = '@file:zentrova.wasm@';
      var load = function () { return fetch(url, { credentials: 'same-origin' }); };
      var whole = function () {
        return load().then(function (r) { return r.arrayBuffer(); }).then(function (b) { return WebAssembly.compile(b); });
      };
      // Not sent as application/wasm: compiled whole.
      var compiled = typeof WebAssembly.compileStreaming === 'function'
        ? WebAssembly.compileStreaming(load()).catch(whole) : whole();
      compiled.then(function (module) {
        workers.module = module;
        try {
          workers.started.forEach(function (worker) { worker.postMessage({ module: module }); });
        } catch (e) {
          workersBroken(e);  // a module that cannot be posted
        }
        return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
      }).catch(function (e) {
        console.warn('Zentrova could not be loaded: ' + e);
        fail('Zentrova could not be loaded. Check the connection and reload.');
      });
      return {};
    },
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
