// Browser functions the engine calls (engine/app/internal/web/*_web.cpp).
mergeInto(LibraryManager.library, {
  // SDL's audio on the page's AudioContext needs these two; the context, which browsers keep suspended
  // until the user acts, is resumed by SDL's own listeners on the first tap or key.
  switchback_web_audio_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  switchback_web_audio_support: function () {},
});
