// Runs before the game's main(): where the game's files live under node (the tests). There, the
// working folder is the host's, so paths on the command line mean what they mean to the desktop
// program. In a page, the data folder is saves.js's.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  if (!ENVIRONMENT_IS_NODE)
    return;
  FS.mkdir('/host');
  FS.mount(NODEFS, {root: process.cwd()}, '/host');
  FS.chdir('/host');
});
