// The page around the game: the loading screen (the game's name and the bytes fetched so far, or
// what failed and a Reload button), the command line the game starts with (the canvas's size in
// device pixels, the language, the data folder), the canvas and the dock beside the game's frame
// (the full-screen button, the progress of the assets past the logo) laid out as the viewport
// changes, the keys the game takes from the browser, the notice of the run's end, and the offline
// worker.
(function() {
  'use strict';
  var params = new URLSearchParams(location.search);
  var lang = params.get('lang') || (navigator.language || 'en');
  lang = lang.toLowerCase().indexOf('ja') === 0 ? 'ja' : 'en';
  document.documentElement.lang = lang;
  function say(en, ja) {
    return lang === 'ja' ? ja : en;
  }

  // Every file is asked for named by the build's version, so that no cache on the way answers with
  // a file of another build.
  var build = window.quiboBuild || {version: '', files: {}};
  function versioned(name) {
    return build.version ? name + '?v=' + build.version : name;
  }

  var canvas = document.getElementById('canvas');
  var dock = document.getElementById('dock');
  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  var canFullScreen = Boolean(root.requestFullscreen);
  button.hidden = !canFullScreen;
  var started = false;

  // --- Loading: the game's name, the bytes fetched, or what failed ---------------------------------
  var loading = document.getElementById('loading');
  var bar = document.getElementById('progress');
  var barDone = document.getElementById('progress-done');
  var dockBar = document.getElementById('dock-progress');
  var dockBarDone = document.getElementById('dock-progress-done');
  document.getElementById('title').textContent = say('Quibo the Phantom Thief', '怪盗クイボ');
  var reload = document.getElementById('reload');
  reload.textContent = say('Reload', '再読み込み');
  reload.addEventListener('click', function() { location.reload(); });

  var LOADED = ['quibo.js', 'quibo.wasm', 'quibo.data', 'quibo-assets.json', 'quibo-assets.data'];
  var total = 0, fetched = {};
  LOADED.forEach(function(name) { total += build.files[name] ? build.files[name].size : 0; });
  function progress(name, bytes, whole) {
    fetched[name] = whole ? bytes : (fetched[name] || 0) + bytes;
    var sum = 0;
    Object.keys(fetched).forEach(function(file) { sum += fetched[file]; });
    var share = total ? Math.min(1, sum / total) : 0;
    barDone.style.width = dockBarDone.style.width = (100 * share).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', Math.round(100 * share));
  }
  function nameOf(url) {
    var path = new URL(url, location.href).pathname;
    return path.substring(path.lastIndexOf('/') + 1);
  }
  // The program's fetches (its .wasm, the assets past the logo) counted as their bytes arrive.
  var browserFetch = window.fetch.bind(window);
  window.fetch = function(resource, init) {
    var name = nameOf(typeof resource === 'string' ? resource : resource.url);
    return browserFetch(resource, init).then(function(response) {
      if (LOADED.indexOf(name) < 0 || !response.ok || !response.body)
        return response;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(part) {
            if (part.done) {
              controller.close();
            } else {
              progress(name, part.value.byteLength);
              controller.enqueue(part.value);
            }
          });
        },
        cancel: function(reason) { return reader.cancel(reason); },
      });
      return new Response(counted, {status: response.status, statusText: response.statusText, headers: response.headers});
    });
  };

  var failed = false;
  function fail(what) {
    if (failed)
      return;
    failed = true;
    var failure = document.getElementById('failure');
    failure.textContent = say('The game could not be loaded: ' + what + '. Check the connection, then reload.',
                              'ゲームを読み込めませんでした: ' + what + '。接続を確かめてから再読み込みしてください。');
    failure.hidden = false;
    reload.hidden = false;
    bar.hidden = true;
    dockBar.hidden = true;
    loading.hidden = false;   // stays, over whatever the canvas shows
  }
  // The data package's own loader throws from its request's handlers; the program's start, from the
  // page's own tasks.
  window.addEventListener('error', function(event) {
    if (!started || !window.Module.quiboLaterAssetsReady)
      fail(String(event.message || event.error || 'an error').replace(/^Uncaught (Error: )?/, ''));
  });

  // --- Layout: the canvas and the dock beside the game's frame ---------------------------------------
  var DOCK = 56;   // CSS pixels: the button and its margins
  var NARROWEST = 9 / 16, WIDEST = 3 / 4;   // the shapes of frame the game keeps, width over height
  var ratio = window.devicePixelRatio || 1;
  var startFrame = null;   // the frame the game fitted to the canvas it started on, in device pixels

  // The frame the game makes of a surface of this size (it keeps its shape from then on).
  function frameOf(width, height) {
    if (width / height < NARROWEST)
      return {width: width, height: Math.round(width / NARROWEST)};
    if (width / height > WIDEST)
      return {width: Math.round(height * WIDEST), height: height};
    return {width: width, height: height};
  }
  // The frame's box fitted into a canvas of this size (CSS pixels), centred.
  function fitted(frame, width, height) {
    var fit = Math.min(width / frame.width, height / frame.height);
    return {width: frame.width * fit, height: frame.height * fit};
  }

  // Where the canvas and the dock go in the viewport as it is now: the dock in the bars the frame
  // leaves (below it, else beside it), or, where there are none wide enough, in a strip of its own
  // beside the canvas.
  function layout() {
    var width = window.innerWidth, height = window.innerHeight;
    var whole = {left: 0, top: 0, width: width, height: height};
    if (!canFullScreen)
      return {canvas: whole, dock: null};
    var frame = fitted(startFrame || frameOf(width * ratio, height * ratio), width, height);
    var below = (height - frame.height) / 2, beside = (width - frame.width) / 2;
    if (below >= DOCK)
      return {canvas: whole, dock: {left: 0, top: height - below, width: width, height: below, column: false}};
    if (beside >= DOCK)
      return {canvas: whole, dock: {left: width - beside, top: 0, width: beside, height: height, column: true}};
    if (height >= width)
      return {canvas: {left: 0, top: 0, width: width, height: height - DOCK},
              dock: {left: 0, top: height - DOCK, width: width, height: DOCK, column: false}};
    return {canvas: {left: 0, top: 0, width: width - DOCK, height: height},
            dock: {left: width - DOCK, top: 0, width: DOCK, height: height, column: true}};
  }

  function pixelsOf(box) {
    return {width: Math.max(1, Math.round(box.width * ratio)), height: Math.max(1, Math.round(box.height * ratio))};
  }

  var placed = layout();
  var startPixels = pixelsOf(placed.canvas);

  function placeDock(box) {
    dock.hidden = !box;
    if (!box)
      return;
    dock.style.left = box.left + 'px';
    dock.style.top = box.top + 'px';
    dock.style.width = box.width + 'px';
    dock.style.height = box.height + 'px';
    dock.style.flexDirection = box.column ? 'column' : 'row';
    dock.style.justifyContent = 'flex-end';
    dock.style.padding = box.column ? '8px 0' : '0 8px';
  }

  // The canvas at its box, its drawing buffer at the device's pixels; when the viewport changes (a
  // phone turned), the game's window takes the new size and draws its frame into it, fitted with
  // bars, as a resized desktop window does.
  function place() {
    ratio = window.devicePixelRatio || 1;
    placed = layout();
    var box = placed.canvas;
    canvas.style.setProperty('width', box.width + 'px', 'important');
    canvas.style.setProperty('height', box.height + 'px', 'important');
    canvas.style.left = box.left + 'px';
    canvas.style.top = box.top + 'px';
    placeDock(placed.dock);
    if (!started)
      return;
    var pixels = pixelsOf(box);
    if (pixels.width !== canvas.width || pixels.height !== canvas.height)
      Module._quibo_resize_canvas(pixels.width, pixels.height);
  }
  placeDock(placed.dock);
  // The canvas itself is placed once the game has made its window: SDL takes a canvas already sized
  // by the page for one it must follow, and would draw at the page's size rather than the device's pixels.
  window.addEventListener('resize', function() {
    if (started)
      place();
  });
  document.addEventListener('fullscreenchange', function() {
    if (started)
      place();
  });

  // --- Full screen, the keys ------------------------------------------------------------------------
  // Asked of the page, not of the game's window: where the browser refuses, nothing changes.
  function toggleFullScreen() {
    if (!canFullScreen)
      return;
    if (document.fullscreenElement)
      document.exitFullscreen().catch(function() {});
    else
      root.requestFullscreen({navigationUI: 'hide'}).catch(function(error) {
        console.warn('full screen refused: ' + error);
      });
  }
  button.addEventListener('click', function() {
    toggleFullScreen();
    canvas.focus();
  });

  // Only the keys the game uses reach it; every other key (F5, Backspace, F11, the browser's own
  // shortcuts) is the browser's. The modifiers reach it too, for Shift+Tab and the like.
  var GAME_KEYS = ['Escape', 'F1', 'ContextMenu', 'Enter', 'NumpadEnter', 'Space', 'Tab', 'ArrowUp', 'ArrowDown',
                   'ArrowLeft', 'ArrowRight', 'BrowserBack', 'ShiftLeft', 'ShiftRight', 'AltLeft', 'AltRight',
                   'ControlLeft', 'ControlRight', 'MetaLeft', 'MetaRight'];
  function forTheGame(event) {
    if (event.key === '?')
      return !event.ctrlKey && !event.metaKey;
    if (GAME_KEYS.indexOf(event.code) < 0)
      return false;
    return event.code.indexOf('Shift') >= 0 || event.code.indexOf('Control') >= 0 || event.code.indexOf('Meta') >= 0 ||
           event.code.indexOf('Alt') >= 0 || !(event.ctrlKey || event.metaKey);
  }
  ['keydown', 'keyup', 'keypress'].forEach(function(type) {
    window.addEventListener(type, function(event) {
      if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
        event.stopImmediatePropagation();
        event.preventDefault();
        if (type === 'keydown' && !event.repeat)
          toggleFullScreen();
        return;
      }
      if (!forTheGame(event))
        event.stopImmediatePropagation();   // the game's handlers never see it, so they cannot take it
    }, true);
  });

  // No page gestures on touch: the game has every finger; the page's own controls keep theirs.
  var notice = document.getElementById('notice');
  function ownControl(target) {
    return dock.contains(target) || loading.contains(target);
  }
  ['touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach(function(name) {
    document.addEventListener(name, function(event) {
      if (!ownControl(event.target))
        event.preventDefault();
    }, {passive: false});
  });

  // --- Notices (the game says its own on its screen) -------------------------------------------------
  var noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function() { notice.hidden = true; }, 6000);
  }

  // --- The game -------------------------------------------------------------------------------------
  var args = ['--video', 'window', '--size', startPixels.width + 'x' + startPixels.height, '--lang', lang, '--data-dir', '/data'];
  if (/^\d+$/.test(params.get('room') || ''))
    args.push('--room', params.get('room'));   // straight into a room, as the desktop's --room
  if (params.get('trace') === '1') {
    args.push('--trace', '-');   // one line per event on the console, for the tests
    // The animation frames so far: the game draws one per frame, so tests wait in frames, as scripts do.
    window.quiboFrames = 0;
    // The surface the game fitted its frame to at the start: it keeps that frame when the canvas changes.
    window.quiboStartPixels = startPixels;
    var count = function() {
      window.quiboFrames++;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  }
  // ?renderer=software|accelerated: the game's own choice of SDL renderer, overridden.
  var renderer = params.get('renderer');
  // ?frames=every: every animation frame drawn and presented, even one that shows nothing new.
  var everyFrame = params.get('frames') === 'every';
  window.Module = {
    preRun: [function() {
      if (renderer === 'software' || renderer === 'accelerated')
        ENV.QUIBO_RENDERER = renderer;
      if (everyFrame)
        ENV.QUIBO_DRAW_EVERY_FRAME = '1';
    }],
    canvas: canvas,
    arguments: args,
    locateFile: function(name, prefix) {
      return (prefix || '') + versioned(name);
    },
    // The data package's loader tells its bytes this way.
    setStatus: function(text) {
      var bytes = /\((\d+)\/\d+\)/.exec(text || '');
      if (bytes)
        progress('quibo.data', Number(bytes[1]), true);
    },
    postRun: [function() {
      started = true;
      startFrame = frameOf(startPixels.width, startPixels.height);
      place();
    }],
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    // The runtime's own words for a program that did not come name no file.
    onAbort: function(what) {
      fail(/wasm/.test(String(what)) ? 'quibo.wasm' : String(what));
    },
    // The game has drawn and presented its first frame (the logo): the page's start-up figure. The
    // bytes still to come show in the dock, beside the frame.
    onFirstFrame: function() {
      window.firstFrameAt = performance.now();
      loading.hidden = true;
      dockBar.hidden = !canFullScreen;
    },
    // The assets past the logo are in: only now is the offline copy made, so that its fetches and
    // its compiling of the build take the machine neither from the first frame nor from those
    // assets' own fetch.
    onLaterAssetsReady: function() {
      dockBar.hidden = true;
      place();
      keepOfflineCopy();
    },
    onAssetsUnavailable: function(error) {
      fail(String(error).replace(/^Error: /, ''));
    },
    onRunEnded: function() {
      showNotice(say('The game has ended', 'ゲームを終了しました'));
    },
  };

  var program = document.createElement('script');
  program.src = versioned('quibo.js');
  program.async = true;
  program.onload = function() {
    if (build.files['quibo.js'])
      progress('quibo.js', build.files['quibo.js'].size, true);
  };
  program.onerror = function() { fail('quibo.js'); };
  document.body.appendChild(program);

  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:')
      return;
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('no offline copy: ' + error);
    });
  }
})();
