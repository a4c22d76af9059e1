// The page's service worker: keeps the page's own files (the list below,
// written with the build's version by tools/webfiles.js) in a cache of
// that version, so the page starts with no network after one visit.
// Everything else (recordings named in the address, other sites) goes to
// the network as if there were no worker. A new build is a new worker; it
// fills its cache beside the old one and takes over when the page running
// says its files are all loaded, so the next start shows the new page.
'use strict';

const build = { version: 'unbuilt', files: [] };
const cacheName = 'vux-' + build.version;
const kept = new Set(build.files.map((f) => new URL(f, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(build.files.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vux-') && k !== cacheName)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'update') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (!kept.has(url.href)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(url.href))
    .then((hit) => hit || fetch(request)));
});
