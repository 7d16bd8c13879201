// The node player reads from its environment what the native player reads there: the locale's
// variables, and the home and base folders the course browser and the learner's settings live
// in (emscripten gives a program only an environment of its own).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG', 'HOME', 'USER', 'XDG_CONFIG_HOME', 'XDG_STATE_HOME']) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
}]);
