// JavaScript the program links (emcc --js-library). SDL's browser audio calls
// autoResumeAudioContext and dynCall from its inline JavaScript; depending on
// them here links them in (web_main.cpp calls rexdays_web_link_sdl_helpers).
mergeInto(LibraryManager.library, {
  rexdays_web_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rexdays_web_link_sdl_helpers: function () {},
});
