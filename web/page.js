// The player's page: runs a course in the canvas, from the bundled demo, a folder URL, or a
// folder the learner picks or drops, and offers mute, fit, fullscreen, a screenshot and the
// trace. Each run is a fresh player module; the compiled code and the speaker are shared.
//
// URL parameters: course=FOLDER-URL (a folder with files.txt, or a .slate or .zip course file), lessons=NAMES (blank or comma
// separated, N first for authoring mode), script=FILE (an input script in the course, played
// first), mute, nomouse, fit=page, trace.
//
// A course named without lessons is the player's to open, as on the desktop: it plays the
// course's only lesson, or shows its lesson chooser in the canvas. Only the bare page, which
// names nothing, plays a lesson of its own choosing: the demo's DEMO.
import {Speaker} from './speaker.js';
import {CourseError, cleanPath, courseFromDrop, courseFromFiles, fetchCourse, kUnnamedCourse, requireCourse,
  urlFolderName, writeCourse} from './course.js';

const kDefaultCourse = 'courses/demo/';
const kDefaultLessons = ['DEMO'];
// The course folders' parent in the player's file system.
const kCourseRoot = '/courses';
// What the page keeps of a long trace.
const kMaxTraceLines = 50000;
// The shell's messages to the learner start so; everything else on standard error is the trace.
const kMessagePrefix = 'slate: ';
// The module's own report of a crash, which onAbort shows.
const kAbortPrefix = 'Aborted(';
// How long a run may take to end after it was asked to stop.
const kStopTimeoutMs = 2000;

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const stage = $('stage');
const params = new URLSearchParams(location.search);

const page = {
  speaker: new Speaker(),
  module: null,       // the current run's player module
  stop: null,         // ends the current run
  picked: null,       // the course of the folder picked or dropped last (a promise)
  ended: null,        // resolves when the current run has ended
  runs: 0,
  trace: [],
  lastStatus: null,   // exit status of the last run that ended
  firstFrameMs: null, // since navigation, for the page's first run
  errors: [],         // messages shown to the learner
  presentWatchers: new Set(),  // called with the time of every present (measurements)
  fitPage: params.get('fit') === 'page',
};

// The player's code: its compiled WebAssembly, fetched and compiled from the start, and its glue
// script (preloaded by the page), run when the first run needs it.
let playerScript = null;
function loadPlayerScript() {
  playerScript ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'slate.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('slate.js cannot be loaded'));
    document.head.append(script);
  });
  return playerScript;
}
const compiled = WebAssembly.compileStreaming(fetch('slate.wasm')).catch(
  // A server that does not call .wasm application/wasm still serves the bytes.
  () => fetch('slate.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

function showControls() {
  document.body.classList.remove('starting');
}

function say(text, error = false) {
  if (error) showControls();
  const status = $('status');
  status.textContent = text;
  status.classList.toggle('error', error);
  if (error) page.errors.push(text);
}

// ---------------------------------------------------------------------------------------------
// The screen's size: whole device pixels per screen pixel, or as large as the stage.

// The canvas is as many pixels as the player's screen (its width and height in the page).
function layout() {
  const box = stage.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const {width: screenWidth, height: screenHeight} = canvas;
  let width;
  if (page.fitPage) {
    width = Math.min(box.width, box.height * screenWidth / screenHeight);
  } else {
    const scale = Math.max(1, Math.floor(Math.min(box.width * ratio / screenWidth, box.height * ratio / screenHeight)));
    width = screenWidth * scale / ratio;
  }
  canvas.style.width = `${width}px`;
  canvas.style.height = `${width * screenHeight / screenWidth}px`;
}

new ResizeObserver(layout).observe(stage);
window.addEventListener('resize', layout);

// ---------------------------------------------------------------------------------------------
// The trace, kept always and shown on demand.

let traceRender = 0;

function addTrace(line) {
  page.trace.push(line);
  if (page.trace.length > kMaxTraceLines) page.trace.splice(0, page.trace.length - kMaxTraceLines);
  if (!$('trace-lines').hidden && !traceRender) traceRender = setTimeout(renderTrace, 100);
}

function renderTrace() {
  traceRender = 0;
  const box = $('trace-lines');
  box.textContent = page.trace.join('\n');
  box.scrollTop = box.scrollHeight;
}

function onStandardError(line) {
  if (line.startsWith(kMessagePrefix)) {
    say(line.slice(kMessagePrefix.length), true);
  } else if (!line.startsWith(kAbortPrefix)) {
    addTrace(line);
  }
}

// ---------------------------------------------------------------------------------------------
// Runs

// Offline use once the page has shown its first frame (so that the caching does not compete
// with it); only where the browser allows a service worker.
function keepForOffline() {
  if ('serviceWorker' in navigator && window.isSecureContext) navigator.serviceWorker.register('sw.js').catch(() => {});
}

// The player's command line: the course folder, the trace, the URL's options, then the
// lessons (after "--", so that no lesson name is taken for an option).
function playerArguments(folder, lessons) {
  const args = ['--dir', folder, '--trace', '-'];
  if (params.has('nomouse')) args.push('--no-mouse');
  const script = params.get('script');
  if (script && cleanPath(script)) args.push('--script', `${folder}/${cleanPath(script)}`);
  if (script && !cleanPath(script)) say(`The script name ${script} cannot be used; playing without it.`, true);
  return args.concat('--', lessons);
}

async function stopRun() {
  if (!page.stop) return;
  const ended = page.ended;
  page.stop();
  await Promise.race([ended, new Promise((resolve) => setTimeout(resolve, kStopTimeoutMs))]);
  page.stop = null;
  page.module = null;
}

function splitLessons(text) {
  return text.split(/[\s,]+/).filter(Boolean);
}

function courseProblem(e) {
  if (!(e instanceof CourseError)) console.error(e);
  say(e instanceof CourseError ? e.message : `The course cannot be read: ${e.message || e}`, true);
}

// Plays the course that the promise `loading` gives ({name, files}) with the lesson names in
// `lessons`. The player's module starts as soon as every file of the course has been asked
// for (`requested`), and waits for the course before its program runs, so that loading the
// course and starting the module overlap. The folder's name is `name` when it is known before
// the files are (a URL's); a picked or dropped folder is read whole before the module starts.
async function play(loading, lessons, source, {requested = loading, name = null} = {}) {
  const course = loading.then((c) => requireCourse(c, source));
  // A course that fails is reported when the run takes it, not as an unhandled rejection.
  course.catch(() => {});
  await stopRun();
  const run = ++page.runs;
  page.trace = [];
  renderTrace();
  say(`Loading ${source}`);
  let endRun;
  let started = false;
  page.ended = new Promise((resolve) => { endRun = resolve; });
  let folder = null;  // the course's folder in the player's file system, once its name is known
  const options = {
    canvas,
    speaker: page.speaker,
    // The program runs once the course is in its file system; a course that cannot be had
    // leaves the run unstarted.
    preRun: [(module) => {
      module.addRunDependency('course');
      course.then(({files}) => {
        if (run !== page.runs) return;
        writeCourse(module.FS, folder, files);
        started = true;
        say(`Playing ${source}`);
        module.removeRunDependency('course');
      }).catch((e) => {
        courseProblem(e);
        endRun(null);
      });
    }],
    print: addTrace,
    printErr: onStandardError,
    onTitle: (title) => { document.title = `Slate - ${title}`; },
    onPresent: (ms) => {
      if (page.firstFrameMs === null) {
        page.firstFrameMs = ms;
        showControls();
        keepForOffline();
      }
      for (const watch of page.presentWatchers) watch(ms);
    },
    onRunEnd: (status) => {
      page.lastStatus = status;
      if (run === page.runs && status === 0) say('The course has ended. Press Play to start it again.');
      if (status !== 0 && !$('status').classList.contains('error')) say(`The player stopped (status ${status}).`, true);
      endRun(status);
    },
    onAbort: (what) => {
      say(`The player stopped: ${what}`, true);
      endRun(-1);
    },
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch((e) => say(`The player cannot start: ${e.message}`, true));
      return {};
    },
  };
  // A run whose program has not started yet has nothing to stop: it is dropped.
  page.stop = () => (started ? options.stop() : endRun(null));
  try {
    await Promise.race([requested, course]).catch(() => {});
    folder = `${kCourseRoot}/${name ?? (await loading.catch(() => ({name: kUnnamedCourse}))).name}`;
    options.arguments = playerArguments(folder, lessons);
    await loadPlayerScript();
    if (run !== page.runs) return;
    // The module object is `options` itself, with stop() and status() from the backend.
    createSlate(options);
    page.module = options;
  } catch (e) {
    say(`The player cannot start: ${e.message || e}`, true);
  }
  canvas.focus();
  await page.ended;
}

function playUrl(url, lessons) {
  page.picked = null;
  let markRequested;
  const requested = new Promise((resolve) => { markRequested = resolve; });
  return play(fetchCourse(url, location.href, markRequested), lessons, url,
    {requested, name: urlFolderName(url, location.href)});
}

// `course` is already being read: a picked file list or a drop can be read only while its
// event lasts. The lessons are the field's; none lets the player open the course.
function playFiles(course) {
  page.picked = course;
  return play(course, splitLessons($('lessons').value), 'the chosen folder');
}

// ---------------------------------------------------------------------------------------------
// Controls

function toggle(button, on) {
  button.setAttribute('aria-pressed', on ? 'true' : 'false');
}

function setMuted(muted) {
  page.speaker.setMuted(muted);
  toggle($('mute'), muted);
}

// A moment as YYYYMMDD-HHMMSS in the learner's own time, as the desktop player names its shots.
function localStamp(d) {
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

function saveScreenshot() {
  canvas.toBlob((blob) => {
    if (!blob) {
      say('The screen cannot be saved.', true);
      return;
    }
    const stamp = localStamp(new Date());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `slate-${stamp}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, 'image/png');
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (stage.requestFullscreen) {
    stage.requestFullscreen().catch((e) => say(`Fullscreen is not allowed here (${e.message}).`, true));
  }
}

// Play starts the course named in the field, or again the folder picked last when the field is
// empty, or else the bare page's demo lesson.
$('controls').addEventListener('submit', (e) => {
  e.preventDefault();
  const url = $('course').value.trim();
  if (!url && page.picked) {
    playFiles(page.picked);
    return;
  }
  const lessons = splitLessons($('lessons').value);
  playUrl(url || kDefaultCourse, lessons.length || url ? lessons : kDefaultLessons);
});
// A button rather than a label around the hidden input, so that the keyboard reaches it too.
$('open-folder').addEventListener('click', () => $('folder').click());
$('open-file').addEventListener('click', () => $('course-file').click());
for (const picker of ['folder', 'course-file']) {
  $(picker).addEventListener('change', (e) => {
    const files = e.target.files;
    if (files && files.length) playFiles(courseFromFiles(files));
    e.target.value = '';
  });
}
$('mute').addEventListener('click', () => setMuted(!page.speaker.muted));
$('fit').addEventListener('click', () => {
  page.fitPage = !page.fitPage;
  toggle($('fit'), page.fitPage);
  layout();
});
$('fullscreen').addEventListener('click', toggleFullscreen);
$('shot').addEventListener('click', saveScreenshot);
$('trace').addEventListener('click', () => {
  const box = $('trace-lines');
  box.hidden = !box.hidden;
  toggle($('trace'), !box.hidden);
  if (!box.hidden) renderTrace();
  layout();
});
// After a control, the keys go back to the lesson.
$('controls').addEventListener('click', (e) => {
  if (e.target.tagName === 'BUTTON') canvas.focus();
});

// Sound may start only after a gesture: every press wakes the speaker.
for (const type of ['pointerdown', 'keydown', 'touchstart']) {
  window.addEventListener(type, () => page.speaker.unlock(), {capture: true, passive: true});
}
canvas.addEventListener('contextmenu', (e) => e.preventDefault());
// A press on the screen or on the stage around it (a tap just beside the picture) keeps the
// keys with the lesson.
stage.addEventListener('pointerdown', () => canvas.focus());
// A press beside the screen would otherwise give the focus to the page itself.
stage.addEventListener('mousedown', (e) => { if (e.target === stage) e.preventDefault(); });

// A folder dropped anywhere on the page plays. Only a drag that carries files is the page's:
// text or a link dragged across it (a learner selecting a word) is left to the browser, and
// the lesson plays on.
const carriesFiles = (e) => Array.from(e.dataTransfer?.types || []).includes('Files');
let dragDepth = 0;
window.addEventListener('dragenter', (e) => {
  if (!carriesFiles(e)) return;
  e.preventDefault();
  dragDepth++;
  $('drop').hidden = false;
});
window.addEventListener('dragleave', (e) => {
  if (!carriesFiles(e)) return;
  if (--dragDepth <= 0) {
    dragDepth = 0;
    $('drop').hidden = true;
  }
});
window.addEventListener('dragover', (e) => { if (carriesFiles(e)) e.preventDefault(); });
window.addEventListener('drop', (e) => {
  if (!carriesFiles(e)) return;
  e.preventDefault();
  dragDepth = 0;
  $('drop').hidden = true;
  playFiles(courseFromDrop(e.dataTransfer));
});

// ---------------------------------------------------------------------------------------------
// Start: the URL's course, or the demo.

window.slatePage = {
  speaker: page.speaker,
  status: () => (page.module && page.module.status ? page.module.status() : null),
  trace: () => page.trace.slice(),
  errors: () => page.errors.slice(),
  firstFrameMs: () => page.firstFrameMs,
  lastStatus: () => page.lastStatus,
  runs: () => page.runs,
  watchPresents: (watch) => page.presentWatchers.add(watch),
};

const startCourse = params.get('course') || kDefaultCourse;
const namedLessons = splitLessons(params.get('lessons') || '');
const startLessons = namedLessons.length || params.has('course') ? namedLessons : kDefaultLessons;
$('course').value = params.get('course') || '';
$('lessons').value = namedLessons.join(' ');
toggle($('fit'), page.fitPage);
if (params.has('mute')) setMuted(true);
$('trace-lines').hidden = !params.has('trace');
toggle($('trace'), params.has('trace'));
// The course is asked for before anything makes the page lay itself out; the stage's observer
// lays the screen out before the first paint.
playUrl(startCourse, startLessons);
canvas.focus();
