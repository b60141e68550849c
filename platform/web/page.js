// The page side of the web platform (an emscripten --js-library): the log, splash, closing
// screen, links, the back button, the phone's buzz, wake lock and full screen,
// localStorage and the test hook. Every call that
// touches a browser API that may refuse (storage, history, pop-ups) catches, so a strict browser
// costs a feature, never the game.
// The glue is minified with Closure's advanced optimisations, which rename every property they
// do not know from a browser's definitions: what the page, the tests or a newer browser API name
// from outside is written as a quoted name (window['zentrova'], navigator['wakeLock']).

mergeInto(LibraryManager.library, {
  $ZentrovaPage: {
    backPresses: 0,
    closed: false,
    // States of the page for its style sheet: running, closed, failed.
    flag: function (name) { document.documentElement.classList.add(name); },
  },

  zentrova_page_log: function (text, length, echo) {
    var line = UTF8ToString(text, length);
    var kept = window['zentrovaLog'] = window['zentrovaLog'] || [];
    if (kept.length < 1000) kept.push(line);
    if (echo) console.log(line);
  },

  // The screen wake lock: wanted while a game runs. The browser drops it when the page is hidden;
  // it is taken again when the page comes back, if still wanted.
  $ZentrovaWake: {
    wanted: false,
    lock: null,
    asking: false,
    watching: false,
    sync: function () {
      var wake = ZentrovaWake;
      if (!wake.watching) {
        wake.watching = true;
        document.addEventListener('visibilitychange', wake.sync);
      }
      if (wake.wanted && !wake.lock && !wake.asking && document.visibilityState === 'visible' &&
          navigator['wakeLock'] && navigator['wakeLock']['request']) {
        wake.asking = true;
        var asked;
        try { asked = navigator['wakeLock']['request']('screen'); } catch (e) { asked = Promise.reject(e); }
        Promise.resolve(asked).then(function (lock) {
          wake.asking = false;
          wake.lock = lock;
          if (lock && lock.addEventListener)
            lock.addEventListener('release', function () { if (wake.lock === lock) wake.lock = null; });
          wake.sync();  // no longer wanted meanwhile: let it go
        }, function () { wake.asking = false; });
      } else if (!wake.wanted && wake.lock) {
        var lock = wake.lock;
        wake.lock = null;
        try { Promise.resolve(lock['release']()).catch(function () {}); } catch (e) {}
      }
    },
  },

  zentrova_page_keep_awake__deps: ['$ZentrovaWake'],
  zentrova_page_keep_awake: function (on) {
    ZentrovaWake.wanted = !!on;
    ZentrovaWake.sync();
  },

  zentrova_page_vibrate: function (milliseconds) {
    try { if (navigator['vibrate']) navigator['vibrate'](milliseconds); } catch (e) {}
  },

  zentrova_page_reduced_motion: function () {
    try {
      return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  zentrova_page_gesture_active: function () {
    var activation = navigator['userActivation'];
    return activation && activation['isActive'] ? 1 : 0;
  },

  zentrova_page_can_full_screen: function () {
    var root = document.documentElement;
    return document.fullscreenEnabled && root.requestFullscreen ? 1 : 0;
  },

  zentrova_page_is_full_screen: function () {
    return document.fullscreenElement ? 1 : 0;
  },

  zentrova_page_full_screen: function (on) {
    try {
      var asked;
      if (on && !document.fullscreenElement && document.documentElement.requestFullscreen)
        asked = document.documentElement.requestFullscreen({ 'navigationUI': 'hide' });
      else if (!on && document.fullscreenElement && document.exitFullscreen)
        asked = document.exitFullscreen();
      if (asked && asked.catch) asked.catch(function () {});
    } catch (e) {}
  },

  zentrova_page_first_frame__deps: ['$ZentrovaPage'],
  zentrova_page_first_frame: function () {
    var t = performance.now();
    var timings = window['zentrovaTimings'] = window['zentrovaTimings'] || {};
    timings['firstFrame'] = t;
    if (performance.mark) performance.mark('zentrova-first-frame');
    ZentrovaPage.flag('zentrova-running');
    window.dispatchEvent(new Event('zentrova-running'));
  },

  zentrova_page_show_closing__deps: ['$ZentrovaPage'],
  zentrova_page_show_closing: function () {
    ZentrovaPage.closed = true;
    ZentrovaPage.flag('zentrova-closed');
    // Step off our own history entry, so that the next back press leaves the page.
    try {
      if (history.state && history.state['zentrova'] === 'guard') history.back();
    } catch (e) {}
  },

  zentrova_page_fail__deps: ['$ZentrovaPage'],
  zentrova_page_fail: function (message) {
    var text = UTF8ToString(message);
    console.warn('Zentrova could not start: ' + text);
    var box = document.getElementById('splash-status');
    if (box) box.textContent = 'Zentrova could not start: ' + text;
    ZentrovaPage.flag('zentrova-failed');
  },

  zentrova_page_open_url: function (url) {
    var link = UTF8ToString(url);
    try {
      // Through an anchor: a mail client opens and the page stays; a web link opens in a new tab
      // that neither reaches back into the game nor learns where it came from.
      var a = document.createElement('a');
      a.href = link;
      a.rel = 'noopener noreferrer';
      if (!/^mailto:/i.test(link)) a.target = '_blank';
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      return 1;
    } catch (e) {
      return 0;
    }
  },

  zentrova_page_share: function (text) {
    var t = UTF8ToString(text);
    if (navigator['share']) {
      navigator['share']({ 'text': t }).catch(function () {});
      return 1;
    }
    var clipboard = navigator['clipboard'];
    if (clipboard && clipboard['writeText']) {
      clipboard['writeText'](t).catch(function () {});
      return 2;
    }
    return 0;
  },

  zentrova_page_device_memory: function () {
    var gib = Number(navigator['deviceMemory']);
    return isFinite(gib) && gib > 0 ? gib : 0;
  },

  zentrova_page_install_back_button__deps: ['$ZentrovaPage'],
  zentrova_page_install_back_button: function () {
    var guard = function () {
      try { history.pushState({ 'zentrova': 'guard' }, ''); } catch (e) {}
    };
    try {
      // A reload keeps the entries: stand on our guard entry once, not once per load.
      if (!(history.state && history.state['zentrova'] === 'guard')) {
        history.replaceState({ 'zentrova': 'base' }, '');
        guard();
      }
    } catch (e) {}
    window.addEventListener('popstate', function () {
      if (ZentrovaPage.closed) return;
      ZentrovaPage.backPresses++;
      guard();
    });
  },

  // 1 when the canvas's size on the page or the pixel ratio (a zoom, another monitor) may have
  // changed since the last call (the first call too). A ResizeObserver tells of the size, so a
  // frame reads the page's layout only after a change; the ratio, costly to read, is looked at
  // every 30th call, as the size is where there is no observer: a change is seen within about
  // half a second.
  zentrova_page_canvas_resized__deps: ['$ZentrovaPage'],
  zentrova_page_canvas_resized: function () {
    var watch = ZentrovaPage.sizeWatch;
    if (!watch) {
      watch = ZentrovaPage.sizeWatch = { changed: true, calls: 0, observed: false, ratio: window.devicePixelRatio };
      var canvas = document.getElementById('canvas');
      var Observer = window['ResizeObserver'];
      if (canvas && typeof Observer === 'function') {
        try {
          new Observer(function () { watch.changed = true; })['observe'](canvas);
          watch.observed = true;
        } catch (e) {}
      }
    }
    if (++watch.calls >= 30) {
      watch.calls = 0;
      var ratio = window.devicePixelRatio;
      if (!watch.observed || ratio !== watch.ratio) watch.changed = true;
      watch.ratio = ratio;
    }
    var changed = watch.changed;
    watch.changed = false;
    return changed ? 1 : 0;
  },

  zentrova_page_take_back__deps: ['$ZentrovaPage'],
  zentrova_page_take_back: function () {
    if (ZentrovaPage.backPresses <= 0) return 0;
    ZentrovaPage.backPresses--;
    return 1;
  },

  zentrova_storage_available: function () {
    try {
      return window.localStorage && typeof window.localStorage.length === 'number' ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  zentrova_storage_count: function () {
    try { return window.localStorage.length; } catch (e) { return 0; }
  },

  zentrova_storage_key: function (index, maxLength) {
    try {
      var key = window.localStorage.key(index);
      return key === null ? 0 : allocateUTF8(key.slice(0, maxLength));
    } catch (e) {
      return 0;
    }
  },

  zentrova_storage_get: function (key, maxLength) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : allocateUTF8(value.slice(0, maxLength));
    } catch (e) {
      return 0;
    }
  },

  zentrova_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  zentrova_page_install_hook__deps: ['malloc', 'free'],
  zentrova_page_install_hook: function () {
    var withName = function (name, use) {
      var p = allocateUTF8(String(name));
      try { return use(p); } finally { _free(p); }
    };
    window['zentrova'] = {
      // The centre of a named control in CSS pixels of the page, or null.
      'locate': function (name) {
        return withName(name, function (p) {
          var out = _malloc(8);
          try {
            if (!_zentrova_hook_locate(p, out)) return null;
            var rect = document.getElementById('canvas').getBoundingClientRect();
            return { 'x': rect.left + HEAPF32[out >> 2], 'y': rect.top + HEAPF32[(out >> 2) + 1] };
          } finally {
            _free(out);
          }
        });
      },
      // Whether the named object is active in the hierarchy (null: no such object).
      'active': function (name) {
        var a = withName(name, function (p) { return _zentrova_hook_active(p); });
        return a < 0 ? null : a === 1;
      },
      // A number from the game ("time.scale", "GameManager.numberOfMissles", ...), or null.
      'get': function (field) {
        return withName(field, function (p) {
          var out = _malloc(8);
          try {
            return _zentrova_hook_get(p, out) ? HEAPF64[out >> 3] : null;
          } finally {
            _free(out);
          }
        });
      },
    };
  },
});
