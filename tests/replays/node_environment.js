// The replays of the web build run under node: the game finds its replay file through the
// environment (ORVENDAL_REPLAY), which Emscripten's runtime does not pass on by itself.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
