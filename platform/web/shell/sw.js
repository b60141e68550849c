// Keeps the whole game in a cache of its own, so it starts without a network after the first
// visit and installs to the home screen. The site build writes the version, a hash of the build
// and the list of every file the page needs (their names carry their content hash). A new build is
// a new worker with a new cache; the old caches go once it takes over.
const CACHE = 'zentrova-@VERSION@-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the browser's HTTP cache: a page of one build with the
  // files of another would not start.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zentrova-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change. A page visit is the cached page of this build.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = request.mode === 'navigate'
      ? await cache.match('./')
      : await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  }));
});
