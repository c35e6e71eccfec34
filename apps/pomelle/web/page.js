// Starts the game in the page: checks what the browser offers, sizes the canvas to the screen,
// mounts the saved data from IndexedDB, shows the download, then hands over to pomelle.js.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var bar = document.getElementById('bar');
  var statusLine = document.getElementById('status');

  function fail(text) {
    document.getElementById('loading').style.display = 'none';
    canvas.style.display = 'none';
    var m = document.getElementById('message');
    m.textContent = text;
    m.style.display = 'block';
  }

  function hasWebGL() {
    try {
      var c = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (c.getContext('webgl2') || c.getContext('webgl')));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Pomelle needs a browser with WebAssembly. Please update your browser or try another one.');
    return;
  }
  if (!hasWebGL()) {
    fail('Pomelle needs WebGL, which this browser has turned off or does not have. Please try another browser.');
    return;
  }

  // Portrait: the whole viewport on a phone; on a wide screen, a phone-shaped column in the middle.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var cw = Math.min(w, Math.round(h * 0.75));
    canvas.style.width = cw + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.round((w - cw) / 2) + 'px';
    canvas.style.top = '0px';
    return [cw, h];
  }
  var size = fit();
  window.addEventListener('resize', fit);
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  window.addEventListener('error', function (e) {
    console.log('pomelle-error: ' + (e.error && e.error.stack ? e.error.stack : e.message));
  });

  var query = new URLSearchParams(location.search);
  var args = ['--data-dir', '/data', '--assets', '/assets', '--window', size[0] + 'x' + size[1]];
  if (query.get('seed')) args.push('--seed', query.get('seed'));
  if (/^[1-9][0-9]*$/.test(query.get('autoplay') || '')) args.push('--autoplay', query.get('autoplay'));

  var started = performance.now();
  var firstFrame = false, ready = false;
  // Browsers keep sound off until the player touches the page.
  function resumeSound() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  // Every file in the data folder with its size, for the page's test of a reload.
  function listData(path, out) {
    var names = FS.readdir(path);
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name;
      var st = FS.stat(full);
      if (FS.isDir(st.mode)) listData(full, out);
      else out.push(full + ':' + st.size);
    });
    return out;
  }

  function show(text) {
    console.log(text);
    // The scene that takes touches is up once the first one has loaded.
    if (!ready && /Load Scene done/.test(text)) {
      ready = true;
      console.log('pomelle-ready after ' + Math.round(performance.now() - started) + ' ms');
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: show,
    printErr: show,
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('pomelle-data');
      FS.syncfs(true, function (err) {
        if (err) console.log('pomelle: cannot read the saved data: ' + err);
        console.log('pomelle-data: ' + listData('/data', []).sort().join(' '));
        removeRunDependency('pomelle-data');
      });
    }],
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      if (text === '') {
        document.getElementById('loading').style.display = 'none';
      } else {
        statusLine.textContent = m ? 'Loading…' : text;
      }
    },
    onRuntimeInitialized: function () {
      console.log('pomelle-timing: runtime ready after ' + Math.round(performance.now() - started) + ' ms');
      requestAnimationFrame(function () {
        if (!firstFrame) {
          firstFrame = true;
          console.log('pomelle-timing: first frame after ' + Math.round(performance.now() - started) + ' ms');
        }
      });
    },
    onAbort: function (what) { fail('Pomelle stopped: ' + what); },
    onFilesSynced: function () { console.log('pomelle-data-synced'); }
  };
  var script = document.createElement('script');
  script.src = 'pomelle.js';
  script.onerror = function () { fail('Pomelle could not be downloaded. Please check the connection and reload.'); };
  document.body.appendChild(script);
})();
