// Offline play: every file of the app is cached on the first visit and served from the cache
// afterwards; a new build (a new cache name) replaces the old cache.
'use strict';
const CACHE = 'glimmerpop-@GP_WEB_BUILD_ID@';
const FILES = ['./', 'index.html', 'shell.js', 'glimmerpop.js', 'glimmerpop.wasm', 'glimmerpop.data',
               'manifest.webmanifest', 'icons/192x192/apps/icon.png', 'icons/512x512/apps/icon.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith('glimmerpop-') && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  const url = new URL(e.request.url);
  if (url.origin !== location.origin) return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(e.request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(e.request).then(function (r) {
        if (r.ok) c.put(e.request, r.clone());
        return r;
      });
    });
  }));
});
