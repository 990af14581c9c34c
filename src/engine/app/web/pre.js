// Runs before the program starts (emcc --pre-js): the saved progress comes
// back from the browser's storage before main(), and the assets are found in
// the packed file system.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['REXDAYS_ASSETS'] = '/assets';
  // SDL's per-user folder (the default --data-dir) lives under /libsdl: keep it
  // in IndexedDB.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('rexdays-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('store: cannot read the saved progress from the browser: ' + err);
    removeRunDependency('rexdays-store');
  });
});

// The store's writes reach IndexedDB through syncfs, one at a time: a sync
// asked for while one runs starts again when it ends, so the last write
// always gets there. Module.rexStore tells the page (and the tests) how far
// it got: `written` counts the commits written to memory, `synced` those that
// IndexedDB holds.
Module['rexStore'] = { written: 0, synced: 0, running: false, again: false, failed: '' };
Module['rexStoreSync'] = function () {
  var s = Module['rexStore'];
  if (s.running) { s.again = true; return; }
  s.running = true;
  var target = s.written;
  FS.syncfs(false, function (err) {
    s.running = false;
    if (err) {
      s.failed = String(err);
      console.warn('store: the browser did not keep the progress: ' + err);
    } else {
      s.synced = Math.max(s.synced, target);
      if (Module['onStoreSynced']) Module['onStoreSynced'](s.synced);
    }
    if (s.again) { s.again = false; Module['rexStoreSync'](); }
  });
};
