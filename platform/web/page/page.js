// The page around the game: the command line it starts with (the canvas's size in device pixels,
// the language, the data folder), the canvas filling the viewport at its device pixels as the
// viewport changes, the full-screen button, the notice when saves cannot be kept, and the offline
// worker.
(function() {
  'use strict';
  var params = new URLSearchParams(location.search);
  var lang = params.get('lang') || (navigator.language || 'en');
  lang = lang.toLowerCase().indexOf('ja') === 0 ? 'ja' : 'en';
  document.documentElement.lang = lang;

  var canvas = document.getElementById('canvas');
  // The canvas's drawing buffer in device pixels for the viewport as it is now.
  function viewportPixels() {
    var ratio = window.devicePixelRatio || 1;
    return {width: Math.max(1, Math.round(window.innerWidth * ratio)),
            height: Math.max(1, Math.round(window.innerHeight * ratio))};
  }
  var startPixels = viewportPixels();

  // The canvas fills the viewport, its drawing buffer at the device's pixels; when the viewport
  // changes (a phone turned), the game's window takes the new size and draws its frame into it at
  // those pixels, fitted with bars, as a resized desktop window does.
  function place() {
    canvas.style.setProperty('width', window.innerWidth + 'px', 'important');
    canvas.style.setProperty('height', window.innerHeight + 'px', 'important');
    canvas.style.left = '0px';
    canvas.style.top = '0px';
    var pixels = viewportPixels();
    if (pixels.width !== canvas.width || pixels.height !== canvas.height)
      Module._quibo_resize_canvas(pixels.width, pixels.height);
  }
  // Placed once the game has made its window: SDL takes a canvas already sized by the page for one
  // it must follow, and would draw at the page's size rather than the device's pixels.
  window.addEventListener('resize', function() {
    if (started)
      place();
  });
  var started = false;

  var notice = document.getElementById('notice');
  var noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function() { notice.hidden = true; }, 6000);
  }

  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  if (!root.requestFullscreen) {
    button.hidden = true;
  } else {
    button.addEventListener('click', function() {
      if (document.fullscreenElement)
        document.exitFullscreen();
      else
        root.requestFullscreen({navigationUI: 'hide'}).catch(function() {});
      canvas.focus();
    });
  }
  // No page gestures on touch: the game has every finger.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach(function(name) {
    document.addEventListener(name, function(event) {
      if (event.target !== button)
        event.preventDefault();
    }, {passive: false});
  });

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
    postRun: [function() {
      started = true;
      place();
    }],
    print: function(text) { console.log(text); },
    // The game has drawn and presented its first frame (the logo): the page's start-up figure.
    onFirstFrame: function() {
      window.firstFrameAt = performance.now();
    },
    // The assets past the logo are in: only now is the offline copy made, so that its fetches and
    // its compiling of the build take the machine neither from the first frame nor from those
    // assets' own fetch (the worker would fetch the same 1.9 MB beside it).
    onLaterAssetsReady: keepOfflineCopy,
    printErr: function(text) { console.warn(text); },
    onSavesUnavailable: function() {
      showNotice(lang === 'ja' ? 'このブラウザではセーブできません。セーブせずに続けます。'
                               : 'This browser cannot keep your progress; the game goes on without saving.');
    },
    onAssetsUnavailable: function() {
      showNotice(lang === 'ja' ? 'ゲームのデータを読み込めませんでした。ページを再読み込みしてください。'
                               : 'The game\'s files could not be loaded; reload the page to try again.');
    },
    onRunEnded: function() {
      showNotice(lang === 'ja' ? 'ゲームを終了しました' : 'The game has ended');
    },
  };

  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:')
      return;
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('no offline copy: ' + error);
    });
  }
})();
