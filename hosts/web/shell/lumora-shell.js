// The page's half of the web host: reads the records from IndexedDB before the app starts and writes each
// save through at once, places the canvas in the window's portrait column (the app's rule, asked of the
// module; the page around it in the bars' colour) and sizes it at the device's pixel ratio, turns pointers
// into touches, drives
// the 60 Hz stepping from animation frames, plays sounds through Web Audio, shows the advertising
// placeholders (banner, centre), hands the app its keys, keeps the screen-reader mirror (the app's texts and
// buttons as HTML over the canvas, and a live region for what it announces), loads the module and the
// asset packages with the splash's bar and registers the service worker that keeps the app working offline.
'use strict';

(function () {
  const canvas = document.getElementById('screen');

  // --- records ---------------------------------------------------------------------------------------
  // Values are stored as {k: kind, n: number, s: text}; kinds 0 int, 1 float, 2 bool, 3 text.
  const DB_NAME = 'lumora';
  const STORE = 'records';
  const records = {
    db: null,
    list: [],
    // Durability windows: from the first save of a transaction to the browser's word that it is on disk,
    // in ms; count is in saves.
    windows: { count: 0, transactions: 0, max: 0, last: 0, total: 0, pending: 0, failed: 0 },
    count() { return this.list.length; },
    key(i) { return this.list[i].key; },
    kind(i) { return this.list[i].kind; },
    number(i) { return this.list[i].number; },
    text(i) { return this.list[i].text; },
    // Every save of one task (one app frame, a reset of many keys) goes into one strict transaction,
    // created at the first of them and committed as soon as the task's code has run.
    batch: null,
    save(key, kind, number, text) {
      if (!this.db) return;
      const value = kind === 3 ? { k: kind, s: text } : { k: kind, n: number };
      try {
        if (!this.batch) this.batch = this.begin();
        this.batch.tx.objectStore(STORE).put(value, key);
        this.batch.saves++;
      } catch (e) {
        this.windows.failed++;
        console.error('records: the save of ' + key + ' failed: ' + e);
      }
    },
    begin() {
      const batch = { tx: this.db.transaction(STORE, 'readwrite', { durability: 'strict' }), saves: 0 };
      const started = performance.now();
      const w = this.windows;
      w.pending++;
      batch.tx.oncomplete = () => {
        const ms = performance.now() - started;
        w.pending--;
        w.count += batch.saves;
        w.transactions++;
        w.last = ms;
        w.total += ms;
        if (ms > w.max) w.max = ms;
      };
      batch.tx.onabort = () => {
        w.pending--;
        w.failed += batch.saves;
        console.error('records: ' + batch.saves + ' saves did not reach storage: ' + (batch.tx.error || 'aborted'));
      };
      queueMicrotask(() => {
        if (this.batch === batch) this.batch = null;
        try {
          batch.tx.commit();
        } catch (e) {
          // Already committing: nothing more to ask.
        }
      });
      return batch;
    },
  };

  function decode(key, value) {
    const ok = value && typeof value === 'object' &&
      ((value.k >= 0 && value.k <= 2 && typeof value.n === 'number') || (value.k === 3 && typeof value.s === 'string'));
    if (typeof key !== 'string' || !ok) return { key: String(key), kind: -1, number: 0, text: '' };
    return { key, kind: value.k, number: value.k === 3 ? 0 : value.n, text: value.k === 3 ? value.s : '' };
  }

  // Opens the database and reads every record; resolves in every case (no storage means records in memory).
  function openRecords() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, 2);
      } catch (e) {
        console.error('records: no browser storage, records stay in memory: ' + e);
        resolve();
        return;
      }
      // Version 2 adds the store of the records an import replaced (records-backup.js).
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE);
        if (!db.objectStoreNames.contains('kept')) db.createObjectStore('kept');
      };
      request.onerror = () => {
        console.error('records: browser storage cannot be opened, records stay in memory: ' + request.error);
        resolve();
      };
      request.onsuccess = () => {
        const db = request.result;
        const tx = db.transaction(STORE, 'readonly');
        const out = [];
        const cursor = tx.objectStore(STORE).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (c) {
            out.push(decode(c.key, c.value));
            c.continue();
          }
        };
        tx.oncomplete = () => {
          records.db = db;
          records.list = out;
          resolve();
        };
        tx.onerror = () => {
          console.error('records: reading browser storage failed: ' + tx.error);
          records.db = db;
          resolve();
        };
      };
    });
  }
  const recordsReady = openRecords();
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((kept) => { records.persisted = kept; }, () => { records.persisted = false; });
  }

  // --- canvas ----------------------------------------------------------------------------------------
  // Puts the canvas over the window's portrait column, in CSS pixels; pointers and the mirror follow it
  // through its box. Until the module can answer, the canvas fills the window.
  function placeCanvas() {
    if (!window.Module || !Module._lumora_column) return;
    const w = window.innerWidth;
    const h = window.innerHeight;
    const part = (i) => Module._lumora_column(w, h, i);
    const style = canvas.style;
    style.left = part(0) + 'px';
    style.top = part(1) + 'px';
    style.width = part(2) + 'px';
    style.height = part(3) + 'px';
    if (!barsPainted) {
      const bars = '#' + (part(4) >>> 0).toString(16).padStart(6, '0');
      document.documentElement.style.background = bars;
      document.body.style.background = bars;
      barsPainted = true;
    }
  }
  let barsPainted = false;
  function canvasSize() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    return [w, h];
  }
  function fitCanvas() {
    const [w, h] = canvasSize();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      return true;
    }
    return false;
  }
  fitCanvas();

  // The app draws on a WebGL 2 context of the canvas where it can make one; the software renderer's frames
  // come here instead, into a 2-D context of the canvas, or, when the canvas has a WebGL context (lost for
  // now), of a canvas laid over it until the context is back. `?software` in the address asks for the
  // software renderer.
  const softwareAsked = new URLSearchParams(location.search).has('software');
  const drawing = { context2d: null, overlay: null, gpuCanvas: false };
  function softwareContext() {
    if (!drawing.gpuCanvas) {
      if (!drawing.context2d) drawing.context2d = canvas.getContext('2d', { alpha: false });
      return drawing.context2d;
    }
    if (!drawing.overlay) {
      const el = document.createElement('canvas');
      el.id = 'screen-software';
      el.setAttribute('aria-hidden', 'true');
      el.style.cssText = 'position: fixed; pointer-events: none;';
      canvas.after(el);
      drawing.overlay = { el, context: el.getContext('2d', { alpha: false }) };
    }
    const { el } = drawing.overlay;
    const r = canvas.getBoundingClientRect();
    Object.assign(el.style, { left: r.left + 'px', top: r.top + 'px', width: r.width + 'px', height: r.height + 'px' });
    el.hidden = false;
    return drawing.overlay.context;
  }
  let firstFrame = true;
  function shown() {
    if (firstFrame) {
      firstFrame = false;
      Module.lumoraFirstFrameMs = performance.now();
      document.documentElement.dataset.lumora = 'running';
    }
  }
  function present(pixels, width, height) {
    if (canvas.width !== width || canvas.height !== height) return;
    const context = softwareContext();
    if (context.canvas.width !== width || context.canvas.height !== height) {
      context.canvas.width = width;
      context.canvas.height = height;
    }
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    shown();
  }
  // Which renderer shows the frames now ('gpu' or 'software'), told by the app at start and when a WebGL
  // context is lost or comes back.
  function rendererNow(gpu) {
    if (gpu) drawing.gpuCanvas = true;
    Module.lumoraRenderer = gpu ? 'gpu' : 'software';
    if (gpu && drawing.overlay) drawing.overlay.el.hidden = true;
  }

  // --- sound -----------------------------------------------------------------------------------------
  const sound = {
    ctx: null,
    buffers: new Map(),
    wantedMusic: null,
    playing: null,
    effects: new Map(),
    unlock() {
      if (!this.ctx) {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        this.ctx = new Ctx();
      }
      if (this.ctx.state === 'suspended' && !document.hidden) this.ctx.resume();
      if (this.wantedMusic && !this.playing) this.startMusic();
    },
    buffer(path) {
      if (!this.ctx) return null;
      let p = this.buffers.get(path);
      if (!p) {
        let bytes;
        try {
          bytes = Module.FS.readFile(path);
        } catch (e) {
          console.error('audio: cannot read ' + path);
          return null;
        }
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        p = this.ctx.decodeAudioData(copy).catch((e) => {
          console.error('audio: cannot decode ' + path + ': ' + e);
          return null;
        });
        this.buffers.set(path, p);
      }
      return p;
    },
    preload(path) { this.buffer(path); },
    music(path, loop) {
      this.stopMusic();
      this.wantedMusic = { path, loop };
      if (this.ctx) this.startMusic();
    },
    startMusic() {
      const wanted = this.wantedMusic;
      const p = this.buffer(wanted.path);
      if (!p) return;
      const token = {};
      this.playing = token;
      p.then((buf) => {
        if (!buf || this.playing !== token) return;
        const src = this.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = wanted.loop;
        src.connect(this.ctx.destination);
        src.start();
        token.source = src;
      });
    },
    stopMusic() {
      this.wantedMusic = null;
      if (this.playing && this.playing.source) this.playing.source.stop();
      this.playing = null;
    },
    effect(id, path, pitch, pan, gain) {
      if (!this.ctx || this.ctx.state !== 'running') return;
      const p = this.buffer(path);
      if (!p) return;
      p.then((buf) => {
        if (!buf) return;
        const src = this.ctx.createBufferSource();
        src.buffer = buf;
        src.playbackRate.value = pitch > 0 ? pitch : 1;
        let node = src;
        const g = this.ctx.createGain();
        g.gain.value = Math.min(Math.max(gain, 0), 1);
        node.connect(g);
        node = g;
        if (this.ctx.createStereoPanner) {
          const panner = this.ctx.createStereoPanner();
          panner.pan.value = Math.min(Math.max(pan, -1), 1);
          node.connect(panner);
          node = panner;
        }
        node.connect(this.ctx.destination);
        src.onended = () => this.effects.delete(id);
        this.effects.set(id, src);
        src.start();
      });
    },
    stopEffect(id) {
      const src = this.effects.get(id);
      if (src) src.stop();
    },
    setHidden(hidden) {
      if (!this.ctx) return;
      if (hidden) this.ctx.suspend();
      else this.ctx.resume();
    },
  };

  // --- advertising placeholders ----------------------------------------------------------------------
  const ads = {
    boxes: [],
    set(which, shown) {
      const box = this.box(which);
      if (box) box.hidden = !shown;
    },
    box(which) {
      const names = ['banner', 'centre'];
      if (!names[which]) return null;
      if (!this.boxes[which]) {
        const el = document.createElement('div');
        el.className = 'ad ad-' + names[which];
        el.textContent = '広告';
        el.hidden = true;
        document.body.appendChild(el);
        this.boxes[which] = el;
      }
      return this.boxes[which];
    },
  };

  // --- input -----------------------------------------------------------------------------------------
  let activePointer = null;
  function touchAt(phase, e) {
    const rect = canvas.getBoundingClientRect();
    const x = (e.clientX - rect.left) * (canvas.width / rect.width);
    const y = (e.clientY - rect.top) * (canvas.height / rect.height);
    Module._lumora_touch(phase, x, y);
  }
  function listenForInput() {
    canvas.addEventListener('pointerdown', (e) => {
      sound.unlock();
      if (activePointer !== null || !e.isPrimary) return;
      activePointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      touchAt(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId === activePointer) touchAt(1, e);
    });
    canvas.addEventListener('pointerup', (e) => {
      sound.unlock();
      if (e.pointerId !== activePointer) return;
      activePointer = null;
      touchAt(2, e);
    });
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId !== activePointer) return;
      activePointer = null;
      touchAt(3, e);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // --- keyboard ----------------------------------------------------------------------------------------
  // The page's key values (KeyboardEvent.key) the app answers to, by the app's key names; every other key
  // stays the browser's. The numeric keypad gives the same values as the digit row.
  const KEY_NAMES = {
    Enter: 'Enter', ' ': 'Space', Escape: 'Escape', Backspace: 'Backspace', Tab: 'Tab', ArrowUp: 'Up',
    ArrowDown: 'Down', PageUp: 'PageUp', PageDown: 'PageDown', Home: 'Home', End: 'End',
    1: '1', 2: '2', 3: '3', 4: '4', f: 'F', F: 'F', n: 'N', N: 'N', y: 'Y', Y: 'Y',
  };
  const REPEATING = new Set(['Up', 'Down', 'PageUp', 'PageDown', 'Tab']);
  function onKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    const name = KEY_NAMES[e.key];
    if (!name) return;
    // Enter or Space on a mirrored button is the browser's click on it, which presses it through the mirror.
    if ((name === 'Enter' || name === 'Space') && mirror.owns(e.target)) return;
    e.preventDefault();
    if (e.repeat && !REPEATING.has(name)) return;
    sound.unlock();
    Module.ccall('lumora_key', 'number', ['string'], [name === 'Tab' && e.shiftKey ? 'Shift+Tab' : name]);
  }

  // --- screen-reader mirror ----------------------------------------------------------------------------
  // The app sends its tree when it changed: texts become paragraphs and buttons real buttons, each over its
  // drawn place and of its size; text is only ever set as textContent. A press of a mirrored button goes
  // back to the app as a press of its button, through the same path as a key bound to it.
  const mirror = {
    root: document.getElementById('mirror'),
    live: document.getElementById('announce'),
    tree: null,
    elements: new Map(),
    said: [],
    owns(el) {
      return el instanceof HTMLButtonElement && this.root.contains(el);
    },
    update(json) {
      const message = JSON.parse(json);
      if (message.items) {
        this.tree = message;
        this.render();
      }
      for (const text of message.say) this.announce(text);
    },
    element(kind) {
      const el = document.createElement(kind === 'button' ? 'button' : 'p');
      if (kind === 'button') {
        el.type = 'button';
        el.addEventListener('click', () => {
          sound.unlock();
          Module._lumora_press(this.tree.gen, el.lumoraIndex);
        });
      }
      return el;
    },
    render() {
      const seen = new Map();
      const next = new Map();
      const wanted = [];
      this.tree.items.forEach((item, i) => {
        const base = item.kind + '\u0000' + item.name;
        const n = (seen.get(base) || 0) + 1;
        seen.set(base, n);
        const key = base + '\u0000' + n;
        const el = this.elements.get(key) || this.element(item.kind);
        if (el.textContent !== item.name) el.textContent = item.name;
        el.lumoraIndex = i;
        el.lumoraBox = item.box;
        next.set(key, el);
        wanted.push(el);
      });
      for (const [key, el] of this.elements) {
        if (!next.has(key)) el.remove();
      }
      wanted.forEach((el, i) => {
        if (this.root.children[i] !== el) this.root.insertBefore(el, this.root.children[i] || null);
      });
      this.elements = next;
      this.place();
      this.tree.items.forEach((item, i) => {
        if (item.focused && document.activeElement !== wanted[i]) wanted[i].focus({ preventScroll: true });
      });
    },
    // Puts every element over its drawn place (design points, y up) on the canvas as it is laid out now.
    place() {
      if (!this.tree) return;
      const r = canvas.getBoundingClientRect();
      const [ox, oy] = this.tree.origin;
      const [vw, vh] = this.tree.size;
      const sx = r.width / vw;
      const sy = r.height / vh;
      for (const el of this.elements.values()) {
        const [x0, y0, x1, y1] = el.lumoraBox;
        const left = (r.left + (x0 - ox) * sx).toFixed(1) + 'px';
        const top = (r.top + r.height - (y1 - oy) * sy).toFixed(1) + 'px';
        const width = ((x1 - x0) * sx).toFixed(1) + 'px';
        const height = ((y1 - y0) * sy).toFixed(1) + 'px';
        const placed = left + top + width + height;
        if (el.lumoraPlaced === placed) continue;  // only what moved is written
        el.lumoraPlaced = placed;
        el.style.left = left;
        el.style.top = top;
        el.style.width = width;
        el.style.height = height;
      }
    },
    // Each announcement is a new line of the polite live region (so the same words twice are read twice);
    // the last few are kept.
    announce(text) {
      this.said.push(text);
      const line = document.createElement('p');
      line.textContent = text;
      this.live.appendChild(line);
      while (this.live.childElementCount > 3) this.live.firstElementChild.remove();
    },
  };

  // --- frames, size and visibility -------------------------------------------------------------------
  function frame(t) {
    Module._lumora_frame(t);
    requestAnimationFrame(frame);
  }
  function onResize() {
    placeCanvas();
    if (fitCanvas()) Module._lumora_resize(canvas.width, canvas.height);
    mirror.place();
  }
  function run() {
    listenForInput();
    window.addEventListener('keydown', onKey);
    window.addEventListener('resize', onResize);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', onResize);
    document.addEventListener('visibilitychange', () => {
      Module._lumora_visibility(document.hidden ? 1 : 0);
      sound.setHidden(document.hidden);
    });
    if (document.hidden) Module._lumora_visibility(1);
    requestAnimationFrame(frame);
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.error('offline: no service worker: ' + e));
  }

  // --- loading -----------------------------------------------------------------------------------
  // The build writes into the page the module's name and the asset packages in the order they are needed
  // (launch screen, top screen, the rest), each with its size, its SHA-256 and where each of its files
  // goes. The module and the launch package come first, side by side; the app starts with them. The rest
  // follow one after another. The splash's bar shows the bytes received of those the page waits for; a
  // download that fails or arrives incomplete shows the message and its retry.
  const loader = {
    boot: JSON.parse(document.getElementById('lumora-boot').textContent),
    splash: document.getElementById('splash'),
    bar: document.getElementById('splash-progress'),
    error: document.getElementById('splash-error'),
    received: new Map(),  // url -> bytes received so far
    jobs: new Map(),      // url -> promise of the verified bytes
    arrived: new Set(),   // names of the packages in the file system
    counted: [],          // what the bar counts now: [{url, size}]
    started: false,       // the app's main() has run
    failed: false,
    // Fetches one entry ({url, size, sha256}) as bytes, counting them as they arrive.
    download(entry) {
      let job = this.jobs.get(entry.url);
      if (job) return job;
      job = (async () => {
        const response = await fetch(entry.url);
        if (!response.ok || !response.body) throw new Error(entry.url + ': HTTP ' + response.status);
        const reader = response.body.getReader();
        const bytes = new Uint8Array(entry.size);
        let at = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          if (at + value.length > entry.size) throw new Error(entry.url + ': longer than ' + entry.size + ' bytes');
          bytes.set(value, at);
          at += value.length;
          this.received.set(entry.url, at);
          this.showProgress();
        }
        if (at !== entry.size) throw new Error(entry.url + ': ' + at + ' of ' + entry.size + ' bytes');
        if (window.crypto && crypto.subtle) {
          const sum = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
            (b) => b.toString(16).padStart(2, '0')).join('');
          if (sum !== entry.sha256) throw new Error(entry.url + ': damaged (its checksum does not match)');
        }
        return bytes;
      })();
      job.catch((e) => {
        this.jobs.delete(entry.url);
        this.received.delete(entry.url);
        this.fail(e);
      });
      this.jobs.set(entry.url, job);
      return job;
    },
    packages() { return this.boot.packages; },
    // The module's script (its glue code), added to the page once; a load that fails is retried.
    script: null,
    loadScript() {
      if (this.script) return;
      const script = document.createElement('script');
      script.src = this.boot.script;
      script.onerror = () => {
        script.remove();
        this.script = null;
        this.fail(new Error(this.boot.script + ': not loaded'));
      };
      this.script = script;
      document.body.appendChild(script);
    },
    // Fetches what is still missing, in order: the launch package beside the module, then one at a time.
    async start() {
      const [first, ...rest] = this.packages();
      this.download(this.boot.module).catch(() => {});
      try {
        await this.place(first);
        for (const pkg of rest) await this.place(pkg);
      } catch (e) {
        // fail() has shown it; the retry starts again from here.
      }
    },
    async place(pkg) {
      if (this.arrived.has(pkg.name)) return;
      const bytes = await this.download(pkg);
      const fs = await this.fsReady;
      for (const [path, offset, length] of pkg.files) {
        const slash = path.lastIndexOf('/');
        fs.createPath('/', path.slice(1, slash), true, true);
        fs.writeFile(path, bytes.subarray(offset, offset + length));
      }
      this.arrived.add(pkg.name);
      this.jobs.delete(pkg.url);  // its bytes live in the file system now
      if (pkg === this.packages()[0]) Module.removeRunDependency('lumora-launch');
      if (this.arrived.size === this.packages().length) this.allResolve();
      this.tellApp();
      this.showProgress();
    },
    // The app's share: which of its stages (WebHost::kTopPackage, kAllPackages) is complete.
    tellApp() {
      if (!this.started) return;
      const all = this.packages().every((p) => this.arrived.has(p.name));
      const top = this.packages().slice(0, 2).every((p) => this.arrived.has(p.name));
      if (all) Module._lumora_packages(3);
      else if (top) Module._lumora_packages(2);
    },
    showProgress() {
      if (!this.counted.length) return;
      let got = 0;
      let total = 0;
      for (const entry of this.counted) {
        total += entry.size;
        got += this.arrived.has(entry.name) ? entry.size : this.received.get(entry.url) || 0;
      }
      this.bar.value = total > 0 ? Math.min(got / total, 1) : 1;
    },
    fail(e) {
      console.error('loading: ' + e.message);
      this.failed = true;
      if (!this.splash.classList.contains('gone')) this.error.hidden = false;
    },
    retry() {
      this.failed = false;
      this.error.hidden = true;
      for (const again of this.retries.splice(0)) again();
      this.start();
      this.loadScript();
    },
    retries: [],  // what waits for the retry button
    // The module's bytes, however many retries it takes.
    moduleBytes() {
      return this.download(this.boot.module)
        .catch(() => new Promise((again) => this.retries.push(again)).then(() => this.moduleBytes()));
    },
    // The splash over the page (the app waits for a package) or gone.
    show(on) {
      if (on) {
        this.counted = this.packages().filter((p) => !this.arrived.has(p.name));
        this.showProgress();
        if (this.failed) this.error.hidden = false;
      }
      this.splash.classList.toggle('gone', !on);
      this.splash.setAttribute('aria-hidden', on ? 'false' : 'true');
    },
  };
  loader.counted = [loader.boot.module, loader.packages()[0]];
  loader.fsReady = new Promise((resolve) => { loader.fsResolve = resolve; });
  loader.allArrived = new Promise((resolve) => { loader.allResolve = resolve; });
  document.getElementById('splash-retry').addEventListener('click', () => loader.retry());
  // The splash goes when the app's first frame is on the canvas (the page marks it on its root element).
  new MutationObserver((changes, observer) => {
    if (document.documentElement.dataset.lumora !== 'running') return;
    observer.disconnect();
    loader.show(false);
  }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-lumora'] });
  loader.start();

  // --- the module ------------------------------------------------------------------------------------
  window.Module = {
    canvas,
    lumoraRecords: records,
    lumoraRecordsReady: recordsReady,
    lumoraAudio: sound,
    lumoraAds: ads,
    lumoraMirror: mirror,
    lumoraPresent: present,
    lumoraSoftwareAsked: softwareAsked,
    lumoraRendererNow: rendererNow,
    lumoraGpuShown: shown,
    lumoraCanvasSize() {
      placeCanvas();
      fitCanvas();
      return canvasSize();
    },
    lumoraLoader: loader,
    // The app holds its next screen (on) until a package arrives, or goes on (off).
    lumoraWaiting(on) { loader.show(on); },
    // The module from the loader's bytes, instead of the glue code's own fetch.
    instantiateWasm(imports, receive) {
      loader.moduleBytes()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module), (e) => loader.fail(e));
      return {};
    },
    lumoraStarted(ok) {
      Module.lumoraStartedOk = ok;
      loader.started = true;
      loader.tellApp();
      run();
      // The worker's install would compete with the packages still on their way: it waits for them, and
      // then takes them from the HTTP cache.
      loader.allArrived.then(() => {
        if (document.readyState === 'complete') registerWorker();
        else window.addEventListener('load', registerWorker);
      });
    },
    // Draws the current frame with both renderers and returns their agreement ({gpu, within, worstBlock}).
    lumoraAgreement() {
      const ptr = Module.ccall('lumora_agreement', 'number', [], []);
      const text = Module.UTF8ToString(ptr);
      Module._free(ptr);
      return JSON.parse(text);
    },
    // Runs one driver command (dump, store, set KEY TYPE VALUE, events...) and returns its output.
    lumoraProbe(command) {
      const ptr = Module.ccall('lumora_probe', 'number', ['string'], [command]);
      const text = Module.UTF8ToString(ptr);
      Module._free(ptr);
      return text;
    },
    preRun: [() => {
      Module.addRunDependency('lumora-records');
      recordsReady.then(() => Module.removeRunDependency('lumora-records'));
      if (!loader.arrived.has(loader.packages()[0].name)) Module.addRunDependency('lumora-launch');
      loader.fsResolve(Module.FS);
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  loader.loadScript();
})();
