// A picture worker (platform/web/worker_farm.js): the page's compiled module run by the game's glue
// without main, one picture a job, its pixels sent back transferred.
'use strict';
var document, window;  // the glue, built for a page, names them as it starts
var module = null, ready = false, jobs = [], instantiate = null;
function fail(why) {
  postMessage({ failed: String(why) });
  close();
}
function work() {
  while (ready && jobs.length) {
    var job = jobs.shift(), w = job.words;
    var made = Module._zentrova_worker_picture(w[0], w[1], w[2], w[3]) >> 2;
    var heap = Module.HEAP32;
    var width = heap[made], height = heap[made + 1], flags = heap[made + 2], at = heap[made + 3], bytes = heap[made + 4];
    if (!(width > 0 && height > 0)) return fail('job ' + job.job + ' made no picture');
    var pixels = Module.HEAPU8.slice(at, at + bytes);
    postMessage({ job: job.job, width: width, height: height, flags: flags, pixels: pixels.buffer }, [pixels.buffer]);
  }
}
self.onmessage = function (e) {
  if (e.data.module) {
    module = e.data.module;
    if (instantiate) instantiate();
  } else {
    jobs.push(e.data);
    work();
  }
};
self.Module = {
  noInitialRun: true,
  print: function () {},
  printErr: function (text) { console.warn(text); },
  onAbort: fail,
  onRuntimeInitialized: function () { ready = true; work(); },
  instantiateWasm: function (imports, done) {
    instantiate = function () {
      WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); }, fail);
    };
    if (module) instantiate();
    return {};
  },
};
try {
  importScripts('@file:zentrova.js@');
} catch (e) {
  fail(e);
}
