// The in-game hint's search, beside the page: a second instance of the game's own module (the
// files the page already holds), whose qm_hint runs the level solver. Its main never runs.
// Messages in: {files} once, then {id, level, moves}; out: {id, answer} (see PageHintSearch.h).
'use strict';
var pending = [];
var ready = false;

function answer(m) {
  var text;
  try {
    text = Module.ccall('qm_hint', 'string', ['number', 'string'], [m.level, m.moves]);
  } catch (e) {
    text = 'failed: ' + e;
  }
  postMessage({id: m.id, answer: text});
}

self.onmessage = function(e) {
  var m = e.data;
  if (m.files) {
    var files = m.files;
    self.Module = {
      noInitialRun: true,
      locateFile: function(name) { return files[name] || name; },
      print: function() {},
      printErr: function(text) { console.warn('hint worker: ' + text); },
      onRuntimeInitialized: function() {
        ready = true;
        pending.forEach(answer);
        pending = [];
      }
    };
    importScripts(files['quillmere.js']);
    return;
  }
  if (ready) answer(m);
  else pending.push(m);
};
