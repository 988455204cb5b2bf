// The game's assets past its logo: the art, the sounds and the font, in quibo-assets.data with its
// index quibo-assets.json (platform/web/pack-data.py). The program's own package holds only the logo.
//
// In a page they are fetched once the first frame is shown (Module.quiboLoadLaterAssets, called by
// the game), so the first frame shares neither the network nor the page's thread with them; the game
// goes on past its logo once they are in its file system (Module.quiboLaterAssetsReady, and the page's
// Module.onLaterAssetsReady is called). Should they
// not come, the page is told once (Module.onAssetsUnavailable) and the game stays on its logo.
//
// Under node (the tests) they are read from beside the program before main() starts.
Module.preInit = [].concat(Module.preInit || [], function() {
  var DATA = 'quibo-assets.data', INDEX = 'quibo-assets.json';

  // Places every file of the index in the file system, from the data file's bytes.
  function unpack(index, bytes) {
    if (!index || !Array.isArray(index.files) || bytes.byteLength !== index.size)
      throw new Error(DATA + ' has ' + bytes.byteLength + ' bytes where its index names ' + (index && index.size));
    index.files.forEach(function(file) {
      var cut = file.path.lastIndexOf('/');
      var folder = file.path.substring(0, cut) || '/';
      FS.createPath('/', folder, true, true);
      FS.createDataFile(folder, file.path.substring(cut + 1), bytes.subarray(file.start, file.end), true, false, true);
    });
    Module.quiboLaterAssetsReady = true;
  }

  if (ENVIRONMENT_IS_NODE) {
    // Once the program's memory is there: the file system's writes compare against it. Without
    // them the run goes on as the desktop's does without its assets, with stand-ins.
    addOnPreRun(function() {
      try {
        var fs = require('fs');
        var bytes = fs.readFileSync(scriptDirectory + DATA);
        unpack(JSON.parse(fs.readFileSync(scriptDirectory + INDEX, 'utf8')),
               new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength));
      } catch (error) {
        err('the game\'s assets cannot be read: ' + error.message);
        Module.quiboLaterAssetsReady = true;
      }
    });
    return;
  }

  var asked = false;
  Module.quiboLoadLaterAssets = function() {
    if (asked)
      return;
    asked = true;
    function fetched(name, read) {
      return fetch(locateFile(name)).then(function(response) {
        if (!response.ok)
          throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        return read(response);
      });
    }
    Promise.all([fetched(INDEX, function(response) { return response.json(); }),
                 fetched(DATA, function(response) { return response.arrayBuffer(); })])
      .then(function(both) {
        unpack(both[0], new Uint8Array(both[1]));
        if (typeof Module.onLaterAssetsReady === 'function')
          Module.onLaterAssetsReady();
      })
      .catch(function(error) {
        console.warn('the game\'s assets cannot be loaded: ' + error);
        if (typeof Module.onAssetsUnavailable === 'function')
          Module.onAssetsUnavailable(String(error));
      });
  };
});
