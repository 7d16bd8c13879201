// Gives the page's canvas (Module.canvas) a name that emscripten's html5 functions take, so
// that the backend listens on whatever canvas the page passed, whatever its id.
mergeInto(LibraryManager.library, {
  slate_web_name_canvas__deps: ['$specialHTMLTargets'],
  slate_web_name_canvas: function(name) {
    specialHTMLTargets[UTF8ToString(name)] = Module['canvas'];
  },
});
