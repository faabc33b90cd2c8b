// The replays of the web build run under node. The game finds its replay file through the
// environment (ORVENDAL_REPLAY), which Emscripten's runtime does not pass on by itself. And it
// polls its standard output, which Emscripten 3.1.6 cannot do on node's own files (NODERAWFS
// streams lack what its poll looks at): here every descriptor polls as ready, as a file or a
// pipe that is read is.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
// Replaces the runtime's poll before the WebAssembly imports are made from it.
// eslint-disable-next-line no-global-assign
___syscall_poll = function (fds, nfds) {
  var READY = 1 | 4;  // POLLIN | POLLOUT
  for (var i = 0; i < nfds; i++) {
    var pollfd = fds + 8 * i;
    HEAP16[(pollfd + 6) >> 1] = HEAP16[(pollfd + 4) >> 1] & READY;
  }
  return nfds;
};
