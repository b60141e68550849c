// The page side of the picture farm (worker_farm.h), an emscripten --js-library. The page started
// the workers (shell/worker.js) and compiled the game's WebAssembly itself (boot.js keeps both in
// window.zentrovaWorkers); each worker got that module, instantiated it without running main, and
// makes one picture at a time from a job's four words. Its pixels come back as a
// transferred buffer and are copied straight into the job's place. Any failure (no Worker, a module
// that cannot be posted, a worker that errs, aborts or stays silent) ends every worker with one
// log line and gives the rest of the jobs back to the page. Message fields are quoted names: the
// worker is not minified with the glue.

mergeInto(LibraryManager.library, {
  $ZentrovaFarm: {
    workers: [],
    waiting: [],     // jobs not handed out yet: {id, words}
    left: 0,         // jobs not back yet
    watchdog: 0,
    // A worker that has not answered for this long is taken for dead: one picture takes a phone's
    // core a fraction of a second.
    patienceMs: 10000,
    stop: function () {
      var farm = ZentrovaFarm;
      clearTimeout(farm.watchdog);
      farm.workers.forEach(function (worker) { try { worker.terminate(); } catch (e) {} });
      farm.workers = [];
      farm.waiting = [];
      farm.left = 0;
    },
    fail: function (why) {
      var farm = ZentrovaFarm;
      if (!farm.left) return;
      console.warn('Zentrova: the picture workers failed (' + why + '); the page makes the pictures itself');
      farm.stop();
      _zentrova_farm_gave_up();
    },
    wait: function () {
      var farm = ZentrovaFarm;
      clearTimeout(farm.watchdog);
      farm.watchdog = setTimeout(function () { farm.fail('no answer in ' + farm.patienceMs + ' ms'); }, farm.patienceMs);
    },
    give: function (worker) {
      var job = ZentrovaFarm.waiting.shift();
      if (job) worker.postMessage({ 'job': job.id, 'words': job.words });
    },
    answer: function (worker, data) {
      var farm = ZentrovaFarm;
      if (!farm.left) return;
      if (!data || data['failed'] !== undefined) {
        farm.fail(data ? data['failed'] : 'an empty answer');
        return;
      }
      var pixels = new Uint8Array(data['pixels']);
      var at = pixels.length === data['width'] * data['height'] * 4 &&
        _zentrova_farm_place(data['job'], data['width'], data['height'], data['flags']);
      if (!at) {
        farm.fail('a picture that does not fit its job');
        return;
      }
      HEAPU8.set(pixels, at);
      farm.give(worker);
      if (--farm.left === 0) farm.stop();  // the last one: the workers' memory goes
      else farm.wait();
      _zentrova_farm_filled();
    },
  },

  zentrova_farm_start__deps: ['$ZentrovaFarm', 'zentrova_farm_place', 'zentrova_farm_filled', 'zentrova_farm_gave_up'],
  zentrova_farm_start: function (words, count) {
    var farm = ZentrovaFarm;
    var given = window['zentrovaWorkers'] || {};
    var module = given['module'], script = given['script'];
    // The workers the page started (boot.js), as many as there are jobs at most.
    var pool = given['started'] || [];
    given['started'] = [];
    var size = Math.min(count, pool.length);
    pool.slice(size).forEach(function (worker) { worker.terminate(); });
    pool.length = size;
    var no = function (why) {
      console.warn('Zentrova: no picture workers (' + why + '); the page makes the pictures itself');
      pool.forEach(function (worker) { worker.terminate(); });
      return 0;
    };
    if (farm.left || !count) return 0;
    if (given['broken']) return no(given['broken']);
    if (!module || !script || !size) return 0;  // a page without workers, or with one core
    for (var i = 0; i < count; i++) {
      var at = (words >> 2) + 5 * i;  // a job: four words, then its place
      farm.waiting.push({ id: i, words: [HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]] });
    }
    farm.left = count;
    farm.workers = pool;
    pool.forEach(function (worker) {
      worker.onmessage = function (e) { farm.answer(worker, e.data); };
      worker.onerror = function (e) { e.preventDefault(); farm.fail(e.message || 'an error in a worker'); };
      worker.onmessageerror = function () { farm.fail('an answer that could not be read'); };
      farm.give(worker);
    });
    farm.wait();
    return 1;
  },
});
