// The service worker: keeps every file of one build so the game loads with no network.
// A new build has a new VERSION: its worker fetches all of its files into a cache of its own, then
// takes over, deletes the old build's cache, and the page reloads once onto the new files.
'use strict';
const VERSION = '@version@';
const FILES = @files@;
const CACHE = 'quillmere-' + VERSION;

self.addEventListener('install', (event) => {
  // The page itself is fetched afresh; every other file's name carries its content's hash, so
  // whatever copy the browser has of it is the right one.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: f === './' ? 'reload' : 'default'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quillmere-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      if (request.mode === 'navigate') return cache.match('./').then((page) => page || fetch(request));
      return fetch(request);
    })));
});
