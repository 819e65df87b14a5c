// The page's half of the records backup: exports become a download (on a phone the share sheet, where the
// browser shares files), the file picker and files dropped on the page hand a backup to the app, and an
// import replaces the records in one IndexedDB transaction after keeping the replaced ones in the second
// object store ("kept"), from which undo puts them back, also in one transaction. Loaded after
// lumora-shell.js, whose Module.lumoraRecords keeps the records.
'use strict';

(function () {
  const RECORDS = 'records';
  const KEPT = 'kept';
  // One byte more than the app reads, so that an oversized file is known as such without reading it whole.
  const READ_LIMIT = (1 << 20) + 1;
  const records = Module.lumoraRecords;

  // [key, kind, number, text] as the app sends records -> the records list's entries and stored values.
  const entry = ([key, kind, number, text]) => ({ key, kind, number: kind === 3 ? 0 : number, text: kind === 3 ? text : '' });
  const stored = (e) => (e.kind === 3 ? { k: 3, s: e.text } : { k: e.kind, n: e.number });

  const backup = {
    kept: [],  // the records the last import replaced, as the records list holds them
    // A strict transaction over both stores, or null without storage (records then live in memory only).
    transaction() {
      if (!records.db || !records.db.objectStoreNames.contains(KEPT)) return null;
      // Saves already batched belong to the records before the change; later ones open a new batch after it.
      records.batch = null;
      const tx = records.db.transaction([RECORDS, KEPT], 'readwrite', { durability: 'strict' });
      const w = records.windows;
      w.pending++;
      tx.oncomplete = () => { w.pending--; };
      tx.onabort = () => {
        w.pending--;
        w.failed++;
        console.error('records: the backup change did not reach storage: ' + (tx.error || 'aborted'));
      };
      return tx;
    },
    replaceAll(json) {
      const { next, current } = JSON.parse(json);
      const nextList = next.map(entry);
      const keptList = current.map(entry);
      try {
        const tx = this.transaction();
        if (tx) {
          const kept = tx.objectStore(KEPT);
          const live = tx.objectStore(RECORDS);
          kept.clear();
          for (const e of keptList) kept.put(stored(e), e.key);
          live.clear();
          for (const e of nextList) live.put(stored(e), e.key);
          tx.commit();
        }
      } catch (e) {
        console.error('records: cannot replace the records: ' + e);
        return false;
      }
      records.list = nextList;
      this.kept = keptList;
      this.hasKeptRecords = true;
      return true;
    },
    hasKeptRecords: false,
    hasKept() { return this.hasKeptRecords; },
    restoreKept() {
      if (!this.hasKeptRecords) return false;
      const back = this.kept;
      try {
        const tx = this.transaction();
        if (tx) {
          const live = tx.objectStore(RECORDS);
          live.clear();
          for (const e of back) live.put(stored(e), e.key);
          tx.objectStore(KEPT).clear();
          tx.commit();
        }
      } catch (e) {
        console.error('records: cannot put the kept records back: ' + e);
        return false;
      }
      records.list = back;
      this.kept = [];
      this.hasKeptRecords = false;
      return true;
    },
    // Reads the kept records once the database is open, before the app starts.
    readKept() {
      return new Promise((resolve) => {
        if (!records.db || !records.db.objectStoreNames.contains(KEPT)) return resolve();
        const out = [];
        const tx = records.db.transaction(KEPT, 'readonly');
        const cursor = tx.objectStore(KEPT).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          const v = c.value;
          if (typeof c.key === 'string' && v && typeof v === 'object' && v.k >= 0 && v.k <= 3) {
            out.push({ key: c.key, kind: v.k, number: v.k === 3 ? 0 : v.n, text: v.k === 3 ? v.s : '' });
          }
          c.continue();
        };
        tx.oncomplete = () => {
          this.kept = out;
          this.hasKeptRecords = out.length > 0;
          resolve();
        };
        tx.onerror = () => resolve();
      });
    },

    // The export: the share sheet on a touch device whose browser shares files, else a download.
    lastExport: null,  // the last export's name, size and text, for tests
    exportFile(name, text) {
      const blob = new Blob([text], { type: 'application/json' });
      this.lastExport = { name, bytes: blob.size, text };
      const file = typeof File === 'function' ? new File([blob], name, { type: 'application/json' }) : null;
      const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
      if (touch && file && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: name }).catch((e) => {
          if (e && e.name !== 'AbortError') this.download(name, blob);
        });
        return true;
      }
      this.download(name, blob);
      return true;
    },
    download(name, blob) {
      const url = URL.createObjectURL(blob);
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.hidden = true;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },

    // The import: the browser's file picker, or a file dropped on the page.
    pickFile() {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json';
      input.hidden = true;
      input.addEventListener('change', () => {
        if (input.files && input.files[0]) this.hand(input.files[0]);
        input.remove();
      });
      document.body.appendChild(input);
      input.click();
    },
    serial: 0,
    // Reads at most READ_LIMIT bytes of `file` and hands them to the app under the file's name.
    hand(file) {
      file.slice(0, READ_LIMIT).arrayBuffer().then((buffer) => {
        // In the module's own in-memory file system.
        const path = '/incoming/file-' + ++this.serial;
        try {
          Module.FS.mkdirTree('/incoming');
        } catch (e) {
          // There already.
        }
        Module.FS.writeFile(path, new Uint8Array(buffer));
        Module.ccall('lumora_receive_file', null, ['string', 'string'], [path, file.name]);
      }, (e) => console.error('records: cannot read ' + file.name + ': ' + e));
    },
    listenForDrops() {
      window.addEventListener('dragover', (e) => {
        if (e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files')) e.preventDefault();
      });
      window.addEventListener('drop', (e) => {
        const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
        if (!file) return;
        e.preventDefault();
        this.hand(file);
      });
    },
  };

  Module.lumoraBackup = backup;
  backup.listenForDrops();
  Module.preRun.push(() => {
    Module.addRunDependency('lumora-kept');
    Module.lumoraRecordsReady.then(() => backup.readKept()).then(() => Module.removeRunDependency('lumora-kept'));
  });
})();
