// Start-up of the browser version, run before the program: the data folder (saved progress, the
// analytics log and its cursor, the services file) is mounted from IndexedDB and read in before main
// starts. Every change of a file under it (a write, a new file, a rename, a deletion, a truncation)
// asks for a copy back to IndexedDB, whoever wrote it; so does hiding or closing the page.
(function () {
  var folder = '/save'; // engine/app/internal/web/WebFiles.h, kDataFolder
  var spacingMs = 1000; // a stream of writes (an event log) costs at most one copy a second
  var reading = false; // IndexedDB's read-in writes the folder itself: not a change to copy back
  var syncing = false;
  var changed = false;
  var timer = null;
  var lastStart = -Infinity;
  Module.dataFolderSyncs = 0; // copies started, for the browser test's figures
  Module.dataFolderSyncMs = 0; // their total time, start to IndexedDB's answer

  var start = function () {
    timer = null;
    changed = false;
    syncing = true;
    lastStart = Date.now();
    Module.dataFolderSyncs++;
    FS.syncfs(false, function (error) {
      syncing = false;
      Module.dataFolderSyncMs += Date.now() - lastStart;
      if (error) console.warn('saved progress cannot be stored: ' + error);
      if (changed) schedule(false);
    });
  };
  // One copy at a time; a change during one gets a follow-up copy. The copy itself (IDBFS stores only
  // the files whose time changed) starts from a timer, between frames, never inside the write.
  var schedule = function (now) {
    changed = true;
    if (syncing) return;
    if (now) {
      if (timer !== null) clearTimeout(timer);
      start();
      return;
    }
    if (timer === null) timer = setTimeout(start, Math.max(0, lastStart + spacingMs - Date.now()));
  };
  var inFolder = function (path) {
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  };
  var nodeInFolder = function (node) {
    return !!node && typeof node === 'object' && inFolder(FS.getPath(node));
  };
  var touched = function () {
    if (!reading) schedule(false);
  };
  // Emscripten's file system has no change events in a release build: wrap the calls that change files
  // (the C library's write, open with O_CREAT or O_TRUNC, rename, unlink, ftruncate all end in these).
  var watch = function (name, changes) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (changes.apply(null, arguments)) touched();
      return result;
    };
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    watch('write', function (stream) { return !!stream && inFolder(stream.path); });
    watch('mknod', function (path) { return inFolder(path); });
    watch('rename', function (from, to) { return inFolder(from) || inFolder(to); });
    watch('unlink', function (path) { return inFolder(path); });
    watch('rmdir', function (path) { return inFolder(path); });
    watch('truncate', function (path) { return typeof path === 'string' ? inFolder(path) : nodeInFolder(path); });
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('saved-progress');
    reading = true;
    FS.syncfs(true, function (error) {
      reading = false;
      // Without IndexedDB (a private window) the game still runs; progress then lasts for the visit.
      if (error) console.warn('saved progress cannot be read: ' + error);
      removeRunDependency('saved-progress');
    });
  });
  // The engine asks after each frame that committed to a settings store.
  Module.syncDataFolder = function () {
    schedule(false);
  };
  // Whether a change still waits for, or is in, a copy to IndexedDB (the browser test waits for it
  // before a reload).
  Module.syncingDataFolder = function () {
    return syncing || changed || timer !== null;
  };
  // A phone browser may end a hidden tab without another word: copy at once, not after the spacing.
  var flush = function () {
    if (typeof FS !== 'undefined' && Module.calledRun && !reading && (changed || timer !== null)) schedule(true);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
