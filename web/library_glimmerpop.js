// Runtime helpers that SDL 2.26's inline JavaScript calls and this emscripten (3.1.6) does not
// pull in by itself: depending on them from a function the program calls brings them in.
mergeInto(LibraryManager.library, {
  gp_web_runtime_helpers__deps: ['$autoResumeAudioContext'],
  gp_web_runtime_helpers: function () {},
});
