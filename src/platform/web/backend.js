// The page side of the browser backend, run inside the player's module: it draws into the
// canvas the page passed as Module.canvas, sounds Module.speaker, and suspends the player's
// waits until a timer or the learner's input wakes them.
//
// The page gives the module: canvas (a 320x200 <canvas>), speaker (glide, silence, setMuted,
// setLinger), and optional hooks onPresent(ms), onTitle(text), onRunEnd(status), onIdle() (the
// player has gone to sleep in a pointer read with all input taken) and onDragging(on) (the pick
// wait drags a picture, or has stopped); for a course file, courseFileReader (read(bytes,
// language): the page's reader's answer, the bytes of platform/web/archive_handover.h).
// The module gives the page: stop() (the run ends at its next wait), status(), and input(line)
// (the page's own input as one line of an input script: true when the player takes it).

var slateBackend = {
  context: null,
  platform: 0,         // the player's WebPlatform while it runs, for the page's own input
  wakeWaiting: null,   // resolves the wait in progress, if any
  waitingForInput: false,
  stopAsked: false,
  inputWaits: 0,       // pointer reads that found nothing and slept, since the start

  // Puts lines firstLine.. of the RGBA picture at `rgba` (`width` pixels a line) on the canvas.
  present(rgba, width, firstLine, lines) {
    if (!this.context) this.context = Module.canvas.getContext('2d', {alpha: false});
    const lineBytes = width * 4;  // RGBA
    const bytes = HEAPU8.subarray(rgba + firstLine * lineBytes, rgba + (firstLine + lines) * lineBytes);
    this.context.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, lines), 0, firstLine);
    if (Module.onPresent) Module.onPresent(performance.now());
  },

  // Resolves to 1 when the page asked the run to stop, else 0 after `ms` (or at the next
  // input when the wait is a pointer read's).
  wait(ms, forInput) {
    if (this.stopAsked) return Promise.resolve(1);
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        clearTimeout(timer);
        this.wakeWaiting = null;
        this.waitingForInput = false;
        resolve(this.stopAsked ? 1 : 0);
      };
      timer = setTimeout(done, ms);
      this.waitingForInput = !!forInput;
      if (forInput) this.inputWaits++;
      // Told once the player's stack has been put away (the page may call in then); a read that
      // wakes at once for input already waiting is no rest.
      if (forInput && ms > 0 && Module.onIdle) queueMicrotask(() => Module.onIdle());
      // A pause is not cut short by input (it waits for the next read); only a stop ends it.
      this.wakeWaiting = forInput ? done : () => { if (this.stopAsked) done(); };
    });
  },

  wake() { if (this.wakeWaiting) this.wakeWaiting(); },
  cursor(visible) { if (Module.canvas) Module.canvas.style.cursor = visible ? 'default' : 'none'; },
  title(text) { if (Module.onTitle) Module.onTitle(text); },
  tone(firstHz, lastHz, durationMs) { if (Module.speaker) Module.speaker.glide(firstHz, lastHz, durationMs); },
  silence() { if (Module.speaker) Module.speaker.silence(); },
  mute() { if (Module.speaker) Module.speaker.setMuted(true); },
  linger(ms) { if (Module.speaker && Module.speaker.setLinger) Module.speaker.setLinger(ms); },
  attach(platform) { this.platform = platform; },
  dragging(on) { if (Module.onDragging) Module.onDragging(!!on); },

  // Whether the page gave the player a course file reader.
  hasCourseFileReader() { return !!Module.courseFileReader; },

  // The reader's answer for the course file's `size` bytes at `bytes`, in memory of the
  // player's own (malloc) with its size written at `sizeAt`; 0 when the reader failed.
  readCourseFile(bytes, size, language, sizeAt) {
    let answer;
    try {
      answer = Module.courseFileReader.read(HEAPU8.subarray(bytes, bytes + size), language);
    } catch (e) {
      return 0;
    }
    const at = _malloc(answer.length || 1);
    if (!at) return 0;
    HEAPU8.set(answer, at);
    HEAPU32[sizeAt >> 2] = answer.length;
    return at;
  },

  // Hands the player one script line of the page's own; false when there is no player to take it.
  input(line) {
    if (!this.platform) return false;
    const bytes = new TextEncoder().encode(String(line));
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    const taken = _slate_web_page_input(this.platform, at);
    _free(at);
    return taken !== 0;
  },
};

Module.input = (line) => slateBackend.input(line);

Module.stop = () => {
  slateBackend.stopAsked = true;
  slateBackend.wake();
};

// Whether the player sleeps in a pointer read with all input taken, and how often it has.
Module.status = () => ({
  waitingForInput: slateBackend.waitingForInput,
  inputWaits: slateBackend.inputWaits,
});
