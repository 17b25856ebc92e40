// Keeps the served page for use offline after one visit: the page, its manifest and its icons are
// stored when the worker is installed, and every request for one of them is answered from the
// store, so that the page starts without the network. A new page comes with a new worker, whose
// name for the store is the page's digest; the store of the last one goes once it takes over.
const store = 'prismonth-@PAGE_DIGEST@';
const files = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== store).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page answers for any address in its scope, as it is one file.
  const stored = request.mode === 'navigate' ? caches.match('./', { cacheName: store }) : caches.match(request, { cacheName: store, ignoreSearch: true });
  event.respondWith(stored.then((response) => response || fetch(request)));
});
