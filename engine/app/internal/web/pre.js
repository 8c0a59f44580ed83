// Start-up of the browser version, run before the program: the data folder (saved progress) is mounted
// from IndexedDB and read in before main starts, and copied back whenever the program asks
// (after each frame that committed something) and when the page is hidden or closed.
(function () {
  var folder = '/save'; // engine/app/internal/web/WebFiles.h, kDataFolder
  var syncing = false;
  var again = false;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('saved-progress');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (a private window) the game still runs; progress then lasts for the visit.
      if (error) console.warn('saved progress cannot be read: ' + error);
      removeRunDependency('saved-progress');
    });
  });
  Module.syncDataFolder = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('saved progress cannot be stored: ' + error);
      if (again) {
        again = false;
        Module.syncDataFolder();
      }
    });
  };
  // Whether a copy to IndexedDB is still under way (the browser test waits for it before a reload).
  Module.syncingDataFolder = function () {
    return syncing || again;
  };
  var flush = function () {
    if (typeof FS !== 'undefined' && Module.calledRun) Module.syncDataFolder();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
