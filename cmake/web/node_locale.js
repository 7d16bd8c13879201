// The node player reads the locale's variables from its environment, as the native player does
// (emscripten gives a program only an environment of its own).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG']) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
}]);
