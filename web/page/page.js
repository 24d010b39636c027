// The page around the show (prepended to dawnsequence.js): sizes the canvas to the largest
// 4:3 box in the window at the device's pixel ratio, waits for a click before the show starts
// (browsers start sound only after one), or starts at once with ?autostart; F11 and the
// button go fullscreen through the browser, H stands for F12 (the HUD) where F12 is the
// browser's; when the show ends, a card offers to play again. Message boxes of the show are
// a dialog in the page. For the page tests, ?stepped holds the show's clock at 0,
// ?stepped=FPS steps it after every frame and ?capture=MS,MS,... reads those frames back
// (web/hooks/PageHooks.cpp). window.dawnPage holds what the tests read.
var dawnPage = (function () {
  var params = new URLSearchParams(location.search);
  var page = {
    started: false, ended: false, exitCode: null, frames: 0,
    loadedMs: null, startedMs: null, firstFrameMs: null,
    audioFrames: 0, audioRate: 0, audioFirstMs: null,
  };
  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas');

  function box() {
    var w = window.innerWidth, h = window.innerHeight;
    if (w * 3 >= h * 4) w = Math.floor(h * 4 / 3); else h = Math.floor(w * 3 / 4);
    return { w: Math.max(w, 1), h: Math.max(h, 1) };
  }
  function fit() {
    var b = box();
    canvas.style.width = b.w + 'px';
    canvas.style.height = b.h + 'px';
    return b;
  }
  window.addEventListener('resize', fit);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }
  $('fullscreen').addEventListener('click', function (e) { e.stopPropagation(); toggleFullscreen(); canvas.focus(); });

  // Seen before the show's own key handling (on the window, not capturing).
  function onKey(e) {
    if (e.code === 'F11') {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (e.type === 'keydown' && !e.repeat) toggleFullscreen();
    } else if (e.code === 'KeyH' && !e.synthetic) {
      e.stopImmediatePropagation();
      var twin = new KeyboardEvent(e.type, { key: 'F12', code: 'F12', bubbles: true, cancelable: true });
      twin.synthetic = true;
      window.dispatchEvent(twin);
    }
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);

  // The show's start: the canvas gets the box's size in device pixels, which the show draws at.
  function start() {
    if (page.started) return;
    page.started = true;
    $('start').hidden = true;
    var b = fit();
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(b.w * ratio);
    canvas.height = Math.round(b.h * ratio);
    if (params.has('stepped')) {
      // The page tests: the show's time is 0 at its start and moves only as they say.
      Module._dawn_web_hold_clock(0);
      (params.get('capture') || '').split(',').filter(Boolean).forEach(function (ms) {
        Module._dawn_web_capture_at(Number(ms));
      });
      var fps = Number(params.get('stepped'));
      if (fps > 0) Module._dawn_web_step_clock(fps);
    }
    page.startedMs = performance.now();
    canvas.focus();
    Module.callMain(['--windowed', '--size', canvas.width + 'x' + canvas.height]);
  }
  page.start = start;

  function showTitle() {
    var pixels = Module._dawn_web_title_picture();
    var w = Module._dawn_web_title_width(), h = Module._dawn_web_title_height();
    var title = $('title');
    if (pixels && w > 0 && h > 0) {
      title.width = w;
      title.height = h;
      var context = title.getContext('2d');
      var image = context.createImageData(w, h);
      for (var row = 0; row < h; ++row) { // stored bottom row first
        var from = pixels + (h - 1 - row) * w * 4;
        image.data.set(Module.HEAPU8.subarray(from, from + w * 4), row * w * 4);
      }
      context.putImageData(image, 0, 0);
    } else {
      title.hidden = true;
    }
  }

  // Counts the frames the sound device takes from the player, which renders the music in
  // order from the show's start: its position is these frames over the rate.
  function watchAudio() {
    var sdl = Module.SDL2;
    if (!sdl || !sdl.audio || !sdl.audio.scriptProcessorNode || sdl.audio.scriptProcessorNode.dawnWatched) return;
    var node = sdl.audio.scriptProcessorNode;
    var fill = node.onaudioprocess;
    node.dawnWatched = true;
    page.audioRate = sdl.audioContext.sampleRate;
    node.onaudioprocess = function (e) {
      if (page.audioFirstMs === null) page.audioFirstMs = performance.now();
      page.audioFrames += e.outputBuffer.length;
      return fill.call(this, e);
    };
  }
  page.musicSeconds = function () { return page.audioRate ? page.audioFrames / page.audioRate : 0; };

  // A frame read back at show time ms, as base64 RGBA rows bottom first; null until drawn.
  page.capture = function (ms) {
    var pixels = Module._dawn_web_capture_pixels(ms);
    if (!pixels) return null;
    var w = Module._dawn_web_capture_width(ms), h = Module._dawn_web_capture_height(ms);
    var bytes = Module.HEAPU8.subarray(pixels, pixels + w * h * 4);
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: w, height: h, rgba: btoa(text) };
  };

  Module.onFrameShown = function (count) {
    page.frames = count;
    if (count === 1) page.firstFrameMs = performance.now();
    watchAudio();
  };

  Module.showMessageBox = function (text, caption, yesNo, answer) {
    $('box-caption').textContent = caption;
    $('box-text').textContent = text;
    var buttons = $('box-buttons');
    buttons.textContent = '';
    (yesNo ? [['Yes', true], ['No', false]] : [['OK', true]]).forEach(function (choice) {
      var button = document.createElement('button');
      button.textContent = choice[0];
      button.addEventListener('click', function () { $('box').hidden = true; answer(choice[1]); });
      buttons.appendChild(button);
    });
    $('box').hidden = false;
    buttons.firstChild.focus();
  };

  Module.onExit = function (code) {
    page.ended = true;
    page.exitCode = code;
    if (document.fullscreenElement) document.exitFullscreen();
    $('again').hidden = false;
  };
  $('again').addEventListener('click', function () {
    // A fresh page: the program runs once per page. The click counts as the gesture sound needs.
    var next = new URLSearchParams(location.search);
    next.set('autostart', '');
    location.search = next.toString();
  });

  Module.canvas = canvas;
  Module.print = function (text) { console.log(text); };
  // The GL emulation's notes on itself are not the show's messages.
  Module.printErr = function (text) {
    if (!/^WARNING: using emscripten GL/.test(text)) console.error(text);
  };
  Module.onRuntimeInitialized = function () {
    page.loadedMs = performance.now();
    $('loading').hidden = true;
    showTitle();
    if (params.has('autostart')) {
      start();
    } else {
      $('start').hidden = false;
      $('start').addEventListener('click', start);
    }
  };
  fit();
  return page;
})();
