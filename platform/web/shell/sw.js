// Keeps the whole game in a cache of its own, so it starts without a network after the first
// visit and installs to the home screen. The site build writes the version, a hash of the build,
// the list of every file the game needs to play and the list of the install icons (their names
// carry their content hash). The game's files come with the first visit; the icons only a browser
// installing the game asks for (through the manifest), so they are kept when it does and not
// downloaded on every visit. A new build is a new worker with a new cache; the icons it already
// had come along, and the old caches go once it takes over.
const CACHE = 'zentrova-@VERSION@-@BUILD@';
const FILES = @FILES@;
const ON_DEMAND = @ON_DEMAND@;

const path = (url) => new URL(url, self.location.href).pathname;
const onDemand = new Set(ON_DEMAND.map(path));

// An install icon an older cache holds is the same file under the same name: it moves over, so an
// installed game keeps its icons offline across an update.
async function keepIcons(cache) {
  for (const file of ON_DEMAND) {
    const held = await caches.match(file, { ignoreSearch: true });
    if (held) await cache.put(file, held);
  }
}

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the browser's HTTP cache: a page of one build with the
  // files of another would not start.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(requests).then(() => keepIcons(cache)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zentrova-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change. A page visit is the cached page of this build.
// An install icon the cache does not have yet is kept once the server sent it whole.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = request.mode === 'navigate'
      ? await cache.match('./')
      : await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(request);
    if (onDemand.has(url.pathname) && response.ok && response.status === 200) {
      await cache.put(url.pathname, response.clone());
    }
    return response;
  }));
});
