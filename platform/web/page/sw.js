// Keeps the page's files so that, after the first visit, the game starts with no network. Each
// request goes to the network first (a new build is seen at once) and falls back to the kept copy.
'use strict';
var CACHE = 'quibo-web';
var FILES = ['./', 'index.html', 'page.css', 'page.js', 'quibo.js', 'quibo.wasm', 'quibo.data',
             'quibo-assets.json', 'quibo-assets.data', 'manifest.webmanifest', 'icon-192.png', 'about.html'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
                    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(fetch(event.request).then(function(response) {
    if (response.ok && new URL(event.request.url).origin === location.origin) {
      var copy = response.clone();
      caches.open(CACHE).then(function(cache) { cache.put(event.request, copy); });
    }
    return response;
  }).catch(function() {
    return caches.match(event.request, {ignoreSearch: true}).then(function(kept) {
      return kept || Response.error();
    });
  }));
});
