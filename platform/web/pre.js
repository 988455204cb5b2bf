// Runs before the game's main(): where the game's files live.
//
// In a page, the data folder /data is kept in IndexedDB. It is read back before main() starts (its
// database is opened as soon as this script runs, while the program is still compiling), and
// written back after every change to it (a write, a rename, a removal), once the change's task is
// done, so a reload or a closed browser loses nothing that was written. Where the browser keeps no
// storage (private mode, no space left), the player is told once and the game goes on unsaved; a
// store that could not be read is never written over.
//
// Under node (the tests), the working folder is the host's, so paths on the command line mean what
// they mean to the desktop program.
var quiboSavesFolder = '/data';

// Opening the database is the slow part of the read: it starts here, and the read before main()
// finds it open (IDBFS keeps what it opened by the folder's name). The files themselves are read
// only then, once the program's memory, which the file system writes against, is there.
Module.preInit = [].concat(Module.preInit || [], function() {
  if (!ENVIRONMENT_IS_NODE)
    IDBFS.getDB(quiboSavesFolder, function() {});   // a failure is told by the read itself
});

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, {root: process.cwd()}, '/host');
    FS.chdir('/host');
    return;
  }
  var saves = {folder: quiboSavesFolder, readable: true, writing: false, again: false, told: false, written: 0};
  Module.quiboSaves = saves;

  function tell(error) {
    console.warn('the saves cannot be kept in this browser: ' + error);
    if (saves.told)
      return;
    saves.told = true;
    if (typeof Module.onSavesUnavailable === 'function')
      Module.onSavesUnavailable(String(error));
  }

  function writeBack() {
    if (!saves.readable)
      return;
    if (saves.writing) {
      saves.again = true;
      return;
    }
    saves.writing = true;
    FS.syncfs(false, function(error) {
      saves.writing = false;
      if (error)
        tell(error);
      else
        saves.written++;
      if (saves.again) {
        saves.again = false;
        writeBack();
      }
    });
  }

  var queued = false;
  // True while a change is still on its way to IndexedDB.
  saves.busy = function() {
    return queued || saves.writing || saves.again;
  };
  function changed(path) {
    if (typeof path !== 'string' || path.indexOf(saves.folder + '/') !== 0 || queued)
      return;
    queued = true;
    Promise.resolve().then(function() {
      queued = false;
      writeBack();
    });
  }

  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(this, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  watch('write', function(stream) { return stream && stream.path; });
  watch('close', function(stream) { return stream && (stream.flags & 3) ? stream.path : null; });
  watch('rename', function(from, to) { return to; });
  watch('unlink', function(path) { return path; });
  watch('truncate', function(path) { return typeof path === 'string' ? path : null; });
  watch('ftruncate', function(fd) { var stream = FS.getStream(fd); return stream && stream.path; });

  FS.mkdir(saves.folder);
  try {
    FS.mount(IDBFS, {}, saves.folder);
  } catch (error) {
    saves.readable = false;
    tell(error);
    return;
  }
  addRunDependency('quibo-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      saves.readable = false;   // what is stored stays as it is
      tell(error);
    }
    removeRunDependency('quibo-saves');
  });
});
