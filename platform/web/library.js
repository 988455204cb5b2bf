// SDL's audio code calls these two helpers of emscripten's; a build of SDL with emscripten's own
// port pulls them in, a build from SDL's sources must name them.
mergeInto(LibraryManager.library, {
  quibo_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  quibo_keep_sdl_helpers: function() {},
});
