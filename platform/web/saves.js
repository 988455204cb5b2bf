// The page's saves: the data folder /data, kept in IndexedDB, shared by every tab of the origin.
//
// The folder lives in memory while the game runs (MEMFS). Before main() starts, every file stored
// for it is read back. After a change to one of its files (a write, a rename, a truncation), once
// the change's task is done, that file is written back — not over what another tab stored meanwhile,
// but merged with it, row by row, under a lock every tab of the origin takes (navigator.locks):
//   - r.dat, the results: each room keeps the better state and the better score of the two copies
//     (the game's own rule, MyResultManager::mergeFrom);
//   - leaderboard.txt: every score either copy holds;
//   - settings.txt: the keys this tab changed since it last wrote take its values, the others the
//     stored ones;
//   - any other file: this tab's copy.
// The other tabs are told which files changed (BroadcastChannel) and merge the stored copies into
// their own at once, so they show the rows before they next show a room or a result.
//
// The stored format is emscripten's IndexedDB file system's (IDBFS): a database named after the
// folder, its object store FILE_DATA keyed by path, each file as {timestamp, mode, contents}; a
// player's saves from before are read as they are.
//
// Where the browser keeps nothing (no IndexedDB, a refused open) the game plays unsaved; where a
// write fails (the storage quota, an aborted transaction) the change stays pending and is tried again
// with the next one and every few seconds. Either way the player is told on the game's screen.
Module.preInit = [].concat(Module.preInit || [], function() {
  if (ENVIRONMENT_IS_NODE)
    return;
  var FOLDER = '/data';
  var STORE = 'FILE_DATA';
  var VERSION = 21;   // IDBFS's own, so its databases open without an upgrade
  var LOCK = 'quibo-saves' + FOLDER;
  var MERGE_COPY = '/tmp/quibo-stored-r.dat';
  // Files that only matter for the length of one write: SQLite's journal, the atomic writes'
  // temporaries, the lock files of the merged writes (a lock across tabs is navigator.locks').
  var TRANSIENT = /-journal$|-wal$|-shm$|\.tmp\.[^/]*$|\.lock$/;

  var saves = {folder: FOLDER, kept: false, told: false, written: 0, failed: 0, trouble: null};
  Module.quiboSaves = saves;
  var db = null;
  var pending = {};          // path: true, for files changed here and not yet stored
  var base = {};             // path: the text this tab last wrote of a merged-by-key file
  var queue = Promise.resolve();
  var busy = 0;
  var merging = false;       // the changes our own merges make are not the game's
  var scheduled = false;     // a store is asked for once the change's task is done
  var channel = null;

  // Told on the game's screen, in the player's language, as the game's own failed saves are.
  function tell(kind, error) {
    console.warn((kind === 'unavailable' ? 'the saves cannot be kept in this browser: '
                                         : 'the saves could not be written: ') + error);
    saves.trouble = kind;
    saves.told = true;
    var quota = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error)));
    Module['_quibo_tell_save_failed'](kind === 'unavailable' ? 2 : quota ? 1 : 3);
  }

  function request(make) {
    return new Promise(function(resolve, reject) {
      var req;
      try {
        req = make();
      } catch (error) {
        reject(error);
        return;
      }
      req.onsuccess = function() { resolve(req.result); };
      req.onerror = function(event) {
        event.preventDefault();
        reject(req.error || new Error('IndexedDB refused the request'));
      };
    });
  }

  function transactionDone(transaction) {
    return new Promise(function(resolve, reject) {
      transaction.oncomplete = function() { resolve(); };
      transaction.onerror = function(event) {
        event.preventDefault();
        reject(transaction.error || (event.target && event.target.error) || new Error('the write failed'));
      };
      transaction.onabort = function() {
        reject(transaction.error || new Error('the write was aborted'));
      };
    });
  }

  function open() {
    var factory;
    try {
      factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (error) {
      return Promise.reject(error);   // a browser that refuses even to answer
    }
    if (!factory || typeof factory.open !== 'function')
      return Promise.reject(new Error('this browser has no IndexedDB'));
    return request(function() {
      var req = factory.open(FOLDER, VERSION);
      req.onupgradeneeded = function() {
        var store = req.result.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                                : req.result.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      return req;
    });
  }

  // Every stored entry under the folder, by path.
  function readAll() {
    var transaction = db.transaction([STORE], 'readonly');
    var range = IDBKeyRange.bound(FOLDER + '/', FOLDER + '0', false, true);
    var store = transaction.objectStore(STORE);
    return Promise.all([request(function() { return store.getAllKeys(range); }),
                        request(function() { return store.getAll(range); })])
      .then(function(both) {
        var entries = {};
        both[0].forEach(function(key, i) { entries[key] = both[1][i]; });
        return entries;
      });
  }

  function readStored(paths) {
    var store = db.transaction([STORE], 'readonly').objectStore(STORE);
    return Promise.all(paths.map(function(path) {
      return request(function() { return store.get(path); });
    })).then(function(found) {
      var entries = {};
      paths.forEach(function(path, i) {
        if (found[i] && found[i].contents)
          entries[path] = found[i];
      });
      return entries;
    });
  }

  function localBytes(path) {
    try {
      return FS.readFile(path);
    } catch (error) {
      return null;   // removed since it changed
    }
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length)
      return false;
    for (var i = 0; i < a.length; i++) {
      if (a[i] !== b[i])
        return false;
    }
    return true;
  }

  function quietly(write) {
    merging = true;
    try {
      return write();
    } finally {
      merging = false;
    }
  }

  function text(bytes) {
    return bytes ? new TextDecoder().decode(bytes) : '';
  }

  function lines(content) {
    return content.split('\n').filter(function(line) { return line.length > 0; });
  }

  // settings.txt: key=value lines; the key is the text before the first '='.
  function keyed(content) {
    var values = {};
    lines(content).forEach(function(line) {
      var equals = line.indexOf('=');
      if (equals > 0 && line[0] !== '#')
        values[line.substring(0, equals).trim()] = line;
    });
    return values;
  }

  function mergeSettings(path, local, stored) {
    var mine = keyed(text(local)), theirs = keyed(text(stored)), was = keyed(base[path] || '');
    var keys = Object.keys(Object.assign({}, theirs, mine)).sort();
    return keys.map(function(key) {
      var changedHere = key in mine && mine[key] !== was[key];
      return changedHere || !(key in theirs) ? mine[key] : theirs[key];
    }).join('\n') + '\n';
  }

  function mergeLeaderboard(local, stored) {
    var seen = {}, merged = [];
    lines(text(local)).concat(lines(text(stored))).forEach(function(line) {
      if (!seen[line]) {
        seen[line] = true;
        merged.push(line);
      }
    });
    return merged.join('\n') + '\n';
  }

  // Merges a stored copy into the local file. Answers whether the local file changed.
  function mergeInto(path, stored) {
    var local = localBytes(path);
    if (same(local, stored))
      return false;
    var name = path.substring(FOLDER.length + 1);
    if (!local) {
      quietly(function() { FS.writeFile(path, stored); });   // the game has not opened it yet
      return true;
    }
    if (name === 'r.dat') {
      FS.writeFile(MERGE_COPY, stored);
      var changed = quietly(function() { return Module['_quibo_merge_stored_results'](); });
      FS.unlink(MERGE_COPY);
      if (changed < 0)
        throw new Error('the stored results cannot be read');
      return changed > 0;
    }
    var merged = name === 'settings.txt' ? mergeSettings(path, local, stored)
               : name === 'leaderboard.txt' ? mergeLeaderboard(local, stored) : null;
    if (merged === null || merged === text(local))
      return false;
    quietly(function() { FS.writeFile(path, merged); });
    return true;
  }

  function entryOf(path, contents) {
    var stat = FS.stat(path);
    return {timestamp: new Date(stat.mtime), mode: stat.mode, contents: contents};
  }

  // A write that failed is tried again with the next change, and meanwhile every few seconds
  // (space may be freed); only a change's own failure is told again.
  var RETRY_MS = 5000;
  var retryTimer = 0;
  function retryLater() {
    if (!retryTimer)
      retryTimer = setTimeout(function() {
        retryTimer = 0;
        locked(function() { return store(true); });
      }, RETRY_MS);
  }

  // Under the lock: the pending files merged with what is stored, then stored.
  function store(retrying) {
    var paths = Object.keys(pending);
    pending = {};
    if (!paths.length)
      return Promise.resolve();
    var put = {};
    return readStored(paths).then(function(stored) {
      paths.forEach(function(path) {
        var ownText = path === FOLDER + '/settings.txt' ? text(localBytes(path)) : null;
        if (stored[path]) {
          try {
            mergeInto(path, stored[path].contents);
          } catch (error) {
            // The stored copy is not one the game can read: it is kept aside, not lost.
            console.warn('cannot merge the stored ' + path + ' (' + error + '); it is kept as ' + path + '.unmerged');
            put[path + '.unmerged-' + Date.now()] = stored[path];
          }
        }
        var bytes = localBytes(path);
        if (bytes && !(stored[path] && same(bytes, stored[path].contents)))
          put[path] = entryOf(path, new Uint8Array(bytes));
        if (ownText !== null)
          base[path] = ownText;
      });
      var written = Object.keys(put);
      if (!written.length)
        return;
      var transaction = db.transaction([STORE], 'readwrite');
      var objects = transaction.objectStore(STORE);
      written.forEach(function(path) { objects.put(put[path], path); });
      return transactionDone(transaction).then(function() {
        saves.written++;
        if (channel)
          channel.postMessage({changed: written});
      });
    }).catch(function(error) {
      paths.forEach(function(path) { pending[path] = true; });
      saves.failed++;
      if (retrying)
        console.warn('the saves could still not be written: ' + error);
      else
        tell('failed', error);
      retryLater();
    });
  }

  // Under the lock: what another tab stored, merged into the local files.
  function refresh(paths) {
    return readStored(paths).then(function(stored) {
      Object.keys(stored).forEach(function(path) {
        try {
          mergeInto(path, stored[path].contents);
        } catch (error) {
          console.warn('cannot merge ' + path + ' as another tab stored it: ' + error);
        }
      });
    }).catch(function(error) {
      console.warn('cannot read what another tab stored: ' + error);
    });
  }

  function locked(task) {
    busy++;
    var run = function() {
      return navigator.locks ? navigator.locks.request(LOCK, task) : task();
    };
    queue = queue.then(run, run).then(function() { busy--; }, function() { busy--; });
    return queue;
  }

  // True while a change is still on its way to IndexedDB.
  saves.busy = function() {
    return busy > 0 || Object.keys(pending).length > 0;
  };

  function changed(path) {
    if (merging || !saves.kept || typeof path !== 'string' || path.indexOf(FOLDER + '/') !== 0 || TRANSIENT.test(path))
      return;
    pending[path] = true;
    if (scheduled)
      return;
    scheduled = true;
    Promise.resolve().then(function() {
      scheduled = false;
      locked(function() { return store(false); });
    });
  }

  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(this, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }

  // IndexedDB opens while the program compiles; the files are read once its memory is there.
  var opened = open();
  opened.catch(function() {});   // told once the folder is made, below
  addOnPreRun(function() {
    watch('write', function(stream) { return stream && stream.path; });
    watch('close', function(stream) { return stream && (stream.flags & 3) ? stream.path : null; });
    watch('rename', function(from, to) { return to; });
    watch('truncate', function(path) { return typeof path === 'string' ? path : null; });
    watch('ftruncate', function(fd) { var stream = FS.getStream(fd); return stream && stream.path; });
    FS.mkdir(FOLDER);
    addRunDependency('quibo-saves');
    opened.then(function(database) {
      db = database;
      return readAll();
    }).then(function(entries) {
      quietly(function() {
        Object.keys(entries).sort().forEach(function(path) {
          var entry = entries[path];
          if (TRANSIENT.test(path))
            return;
          if (FS.isDir(entry.mode)) {
            FS.mkdirTree(path, entry.mode);
          } else if (entry.contents) {
            FS.writeFile(path, entry.contents);
            FS.utime(path, entry.timestamp, entry.timestamp);
            if (path === FOLDER + '/settings.txt')
              base[path] = text(entry.contents);
          }
        });
      });
      saves.kept = true;
      if (typeof BroadcastChannel === 'function') {
        channel = new BroadcastChannel(LOCK);
        channel.onmessage = function(message) {
          var paths = message.data && Array.isArray(message.data.changed) ? message.data.changed : [];
          if (paths.length)
            locked(function() { return refresh(paths); });
        };
      }
    }).catch(function(error) {
      db = null;
      tell('unavailable', error);   // what is stored, if anything, stays as it is
    }).then(function() {
      removeRunDependency('quibo-saves');
    });
  });
});
