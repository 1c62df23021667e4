// Starts the game: opens the preference database, loads the game (its files named in FILES by the
// build), and registers the service worker that keeps every file for playing offline.
'use strict';
var FILES = @files@;

var Module = {
  canvas: document.getElementById('canvas'),
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  locateFile: function(name) { return FILES[name] || name; },
  preRun: [function() {
    // The game reads its preferences synchronously from its first frame: read them all first.
    addRunDependency('quillmere-prefs');
    openPrefs(function() { removeRunDependency('quillmere-prefs'); });
  }],
  qmPrefsDb: null,
  qmStoredPrefs: '[]'
};

// Every record of the "prefs" store, wrapped with the key it is stored under, as JSON text for
// the game (src/platform/browser/BrowserPreferenceStore.h); "aside" keeps what it could not read.
function openPrefs(done) {
  var finished = false;
  var finish = function(why) {
    if (finished) return;
    finished = true;
    if (why) console.warn('Quillmere: no stored preferences (' + why + '): progress is kept for this visit only');
    done();
  };
  // A browser that never answers (storage blocked) must not keep the game from starting.
  var timer = setTimeout(function() { finish('IndexedDB did not answer'); }, 4000);
  var request;
  try {
    request = indexedDB.open('quillmere', 1);
  } catch (e) {
    clearTimeout(timer);
    return finish(String(e));
  }
  request.onupgradeneeded = function() {
    var db = request.result;
    if (!db.objectStoreNames.contains('prefs')) db.createObjectStore('prefs');
    if (!db.objectStoreNames.contains('aside')) db.createObjectStore('aside', {autoIncrement: true});
  };
  request.onerror = function() { clearTimeout(timer); finish(String(request.error)); };
  request.onblocked = function() { clearTimeout(timer); finish('blocked by another tab'); };
  request.onsuccess = function() {
    var db = request.result;
    var items = [];
    try {
      var tx = db.transaction(['prefs'], 'readonly');
      tx.objectStore('prefs').openCursor().onsuccess = function(e) {
        var cursor = e.target.result;
        if (!cursor) return;
        items.push({id: cursor.key, r: cursor.value});
        cursor.continue();
      };
      tx.oncomplete = function() {
        clearTimeout(timer);
        var text = '[]';
        try { text = JSON.stringify(items); } catch (e) { console.warn('Quillmere: stored preferences unreadable: ' + e); }
        Module.qmPrefsDb = db;
        Module.qmStoredPrefs = text;
        finish();
      };
      tx.onerror = function() { clearTimeout(timer); finish(String(tx.error)); };
    } catch (e) {
      clearTimeout(timer);
      finish(String(e));
    }
  };
}

// Offline: the service worker keeps this build's files. When a new build's worker has taken them
// all, it takes over and the page reloads once, so no page runs a mix of old and new files.
if ('serviceWorker' in navigator) {
  var controlled = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', function() {
    if (controlled) location.reload();
    controlled = true;
  });
  navigator.serviceWorker.register('sw.js').catch(function(e) {
    console.warn('Quillmere: no offline play here (' + e + ')');
  });
} else {
  console.log('Quillmere: this page cannot keep its files for offline play (no service worker on this origin)');
}

// The in-game hint's search (src/app/browser/PageHintSearch.h): one worker at a time, made on the
// first request; a request while one is under way, or a cancel, ends it (its search cannot be
// interrupted) and the answer it would have given is never seen.
var qmHint = {
  worker: null,
  busy: false,
  next: 0,
  answer: null,
  start: function(level, moves) {
    if (this.busy) this.cancel();
    this.answer = null;
    if (!this.worker) {
      var self = this;
      this.worker = new Worker(FILES['hint-worker.js']);
      this.worker.onmessage = function(e) {
        if (e.data.id !== self.next) return;
        self.busy = false;
        self.answer = e.data.answer;
      };
      this.worker.onerror = function(e) {
        console.warn('Quillmere: the hint worker failed (' + e.message + ')');
        self.busy = false;
        self.answer = 'failed: ' + e.message;
      };
      this.worker.postMessage({files: FILES});
    }
    this.busy = true;
    this.worker.postMessage({id: ++this.next, level: level, moves: moves});
  },
  poll: function() {
    var a = this.answer;
    this.answer = null;
    return a;
  },
  cancel: function() {
    if (this.worker && this.busy) {
      this.worker.terminate();
      this.worker = null;
    }
    this.busy = false;
    this.answer = null;
  }
};

(function() {
  var script = document.createElement('script');
  script.src = FILES['quillmere.js'];
  document.body.appendChild(script);
})();
