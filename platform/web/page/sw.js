// Keeps one whole build of the page so that, after the first visit, the game starts with no network.
//
// A build is every file build.js names, each fetched past the browser's HTTP cache and kept only when
// its size and SHA-256 are the ones build.js gives: a version is taken whole or not at all. Each
// version has a cache of its own ('quibo-' + version); 'quibo-current' names the one the page is
// served from, and the others are dropped once a newer one is complete.
//
// The page asks for its files named by its version (?v=…), and is answered from that version's cache.
// Each time the page itself is opened online, build.js is asked of the network first: a new version is
// fetched whole before the page is answered, so a reload brings the new build; offline, or while a new
// build cannot be had whole, the page is the last whole version.
'use strict';
importScripts('build.js');

var PREFIX = 'quibo-';
var CURRENT = 'quibo-current';
var CURRENT_KEY = 'version';

function currentVersion() {
  return caches.open(CURRENT).then(function(cache) { return cache.match(CURRENT_KEY); })
    .then(function(kept) { return kept ? kept.text() : null; });
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function(b) { return b.toString(16).padStart(2, '0'); }).join('');
}

// Every file of the build fetched and checked, then kept together; the version named current; the
// caches of other versions dropped.
function takeWhole(build) {
  var name = PREFIX + build.version;
  return currentVersion().then(function(current) {
    if (current === build.version)
      return;
    var files = Object.keys(build.files);
    return Promise.all(files.map(function(file) {
      return fetch(new Request(file, {cache: 'reload'})).then(function(response) {
        if (!response.ok)
          throw new Error(file + ': ' + response.status + ' ' + response.statusText);
        return response.clone().arrayBuffer().then(function(bytes) {
          var wanted = build.files[file];
          if (bytes.byteLength !== wanted.size)
            throw new Error(file + ' has ' + bytes.byteLength + ' bytes, the build names ' + wanted.size);
          return crypto.subtle.digest('SHA-256', bytes).then(function(digest) {
            if (hex(digest) !== wanted.sha256)
              throw new Error(file + ' is not the one the build names');
            return [file, response];
          });
        });
      });
    })).then(function(fetched) {
      // build.js itself, as the page reads it: the version's own list, whatever the server has now.
      var list = new Response('self.quiboBuild = ' + JSON.stringify(build) + ';\n',
                              {headers: {'Content-Type': 'text/javascript; charset=utf-8'}});
      fetched.push(['build.js', list]);
      return caches.delete(name).then(function() { return caches.open(name); }).then(function(cache) {
        return Promise.all(fetched.map(function(pair) { return cache.put(pair[0], pair[1]); }));
      });
    }).then(function() {
      return caches.open(CURRENT);
    }).then(function(cache) {
      return cache.put(CURRENT_KEY, new Response(build.version));
    }).then(function() {
      return caches.keys();
    }).then(function(names) {
      return Promise.all(names.filter(function(other) {
        return other.indexOf(PREFIX) === 0 && other !== name && other !== CURRENT;
      }).map(function(other) { return caches.delete(other); }));
    });
  });
}

// build.js as the network has it now, read as the page reads it.
function servedBuild() {
  return fetch(new Request('build.js', {cache: 'no-cache'})).then(function(response) {
    if (!response.ok)
      throw new Error('build.js: ' + response.status);
    return response.text();
  }).then(function(text) {
    var json = text.replace(/^\s*self\.quiboBuild\s*=\s*/, '').replace(/;\s*$/, '');
    return JSON.parse(json);
  });
}

var updating = null;
function update() {
  if (!updating) {
    updating = servedBuild().then(takeWhole).catch(function(error) {
      console.warn('the page keeps its last whole version: ' + error);
    }).then(function() { updating = null; });
  }
  return updating;
}

self.addEventListener('install', function(event) {
  event.waitUntil(takeWhole(self.quiboBuild).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

// The file a request names within the page's folder ('' for the folder itself), or null.
function fileOf(url) {
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0)
    return null;
  return url.pathname.substring(scope.pathname.length) || 'index.html';
}

function answer(request) {
  var url = new URL(request.url);
  var file = fileOf(url);
  if (file === null || request.method !== 'GET')
    return fetch(request);
  var named = url.searchParams.get('v');
  var kept = (named ? Promise.resolve(named) : currentVersion()).then(function(version) {
    return version ? caches.match(file, {cacheName: PREFIX + version}) : null;
  });
  return kept.then(function(response) {
    return response || fetch(request);
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.mode === 'navigate' && request.method === 'GET')
    event.respondWith(update().then(function() { return answer(request); }));
  else
    event.respondWith(answer(request));
});
