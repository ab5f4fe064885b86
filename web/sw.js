// The game's service worker: keeps the game's files so that it starts without a network, and
// so that a phone can install it to its home screen. The files are fetched from the network
// first (a new build is picked up at once) and the kept copy answers when the network does not.
// The time service is never kept: a stale clock answer would be a wrong one.
const CACHE = 'zorblet-v1';
const FILES = ['./', 'zorblet.html', 'zorblet.js', 'zorblet.wasm', 'zorblet.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/getdate.php')) return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, { ignoreSearch: true })));
});
