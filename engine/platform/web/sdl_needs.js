// Library functions SDL's browser code calls from its inline JavaScript, which cannot name
// them itself: carpet_sdl_needs() depends on them, so the link keeps them.
mergeInto(LibraryManager.library, {
  carpet_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  carpet_sdl_needs: function () {},
});
