// SDL's audio reaches these runtime helpers only from its own JS; naming them here keeps them in.
mergeInto(LibraryManager.library, {
  hg_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  hg_audio_deps: function() {},
});
