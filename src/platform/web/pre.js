// Runs before the game's main, in both of the build's homes.
//
// Under node (the console, the autoplay and the scenario scripts): the host's folders are
// mounted where they are on the host, the working folder is the host's, and the environment is
// the process's, so `node zorblet.js --headless --script tests/scenarios/x.zs --store /tmp/s.db`
// reads and writes what the native program would.
//
// In the browser: the progress store's folder is kept in the browser's IndexedDB (IDBFS), read
// in before main starts; the game asks for it to be written back a short while after its
// commits and when the page is hidden or left (zorbletSyncNow).
// It runs before the rest of the program's code (--extern-pre-js), so that the preloaded
// package is looked for beside the program under node, whatever the working folder.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
if (typeof process === 'object' && process.versions && process.versions.node && typeof __dirname === 'string') {
  Module.locateFile = function (path) { return __dirname + '/' + path; };
}
Module.zorbletStoreFolder = '/progress';

Module.preRun.push(function () {
  if (typeof process === 'object' && process.versions && process.versions.node) {
    var fs = require('fs');
    var hostRoots = fs.readdirSync('/').filter(function (name) {
      return ['dev', 'proc', 'sys', 'zorblet'].indexOf(name) < 0;
    });
    hostRoots.forEach(function (name) {
      var stat;
      try { stat = fs.statSync('/' + name); } catch (e) { return; }
      if (!stat.isDirectory()) return;
      try { FS.mkdir('/' + name); } catch (e) { /* MEMFS has /tmp and /home already */ }
      try { FS.mount(NODEFS, { root: '/' + name }, '/' + name); } catch (e) { }
    });
    FS.chdir(process.cwd());
    if (typeof ENV === 'object') for (var k in process.env) ENV[k] = process.env[k];
    return;
  }
  // The browser: the store's folder lives in IndexedDB.
  var folder = Module.zorbletStoreFolder;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('zorblet-store');
  FS.syncfs(true, function (error) {
    if (error) console.warn('zorblet: the saved progress could not be read from IndexedDB: ' + error);
    removeRunDependency('zorblet-store');
  });
  ENV.HOME = '/home/web_user';
  ENV.XDG_DATA_HOME = folder;
  ENV.XDG_CACHE_HOME = folder + '/cache';
  ENV.XDG_CONFIG_HOME = folder + '/config';
  ENV.LANG = (navigator.language || 'en').replace('-', '_') + '.UTF-8';

  // Writes the store's folder back to IndexedDB: at most one write at a time, and one more
  // after it when something asked while it ran.
  var syncing = false, again = false;
  Module.zorbletSyncedAt = 0;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    var started = performance.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('zorblet: progress could not be written to IndexedDB: ' + error);
      else { Module.zorbletSyncedAt = Date.now(); Module.zorbletSyncMs = performance.now() - started; }
      if (again) { again = false; sync(); }
    });
  }
  // The game calls it after settling its store (web/shell.html tells it when the page hides).
  Module.zorbletSyncNow = sync;
});
