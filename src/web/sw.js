'use strict';
// Keeps the page for use without a network. Its files are fetched once, when
// the worker installs, and from then on answered from the cache first. The
// cache is named after its files, so a new release installs as a cache of
// its own and takes over from the old one, which is then deleted.

const CACHE = '@CACHE_NAME@';
const KEPT = [@KEPT_FILES@];

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold an older release.
  const requests = KEPT.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const older = (name) => name.startsWith('guerrero-') && name !== CACHE;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
