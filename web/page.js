// The player's page: runs a course in the canvas, from the bundled demo, a folder URL, or a
// folder the learner picks or drops, and offers mute, fit, fullscreen, a screenshot and the
// trace (Ctrl+M, Alt+Enter and F12 as in the desktop player's window). Each run is a fresh
// player module; the compiled code and the speaker are shared.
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
  skippedLine, urlFolderName, writeCourse} from './course.js';
import {compiledPlayer, download, loadPlayerScript, openingPictureReader, watchDownload} from './player.js';
import {mountProgress, progressOf} from './progress.js';
import {canvas, clearScreen, fitsPage, hideNotice, layout, noticeText, setFitPage, setStatus, showLoading,
  showNotice, showPixels} from './stage.js';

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
const stage = $('stage');
const params = new URLSearchParams(location.search);

const page = {
  speaker: new Speaker(),
  run: null,          // the current run (newRun)
  picked: null,       // the course of the folder picked or dropped last and played (a promise)
  runs: 0,
  trace: [],
  lastStatus: null,   // exit status of the last run that ended
  firstFrameMs: null, // since navigation, the player's first frame in the page's first run
  previewMs: null,    // since navigation, the opening picture drawn before the player arrived
  errors: [],         // messages shown to the learner as problems
  presentWatchers: new Set(),  // called with the time of every present (measurements)
};

// Puts a message on the status line; a problem is also kept for window.slatePage.errors().
function say(text, error = false) {
  const line = setStatus(text, error);
  if (error) page.errors.push(line);
}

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
// Loading: what has arrived of the player and of the course, on the loading line.

const loading = {course: null, files: 0, arrived: 0, active: false};

function kilobytes(bytes) {
  return `${Math.round(bytes / 1024)} KB`;
}

function showProgress() {
  if (!loading.active) return;
  const player = download.done ? 'the player is in'
    : download.total > 0 ? `the player ${Math.floor(100 * download.loaded / download.total)}%`
      : `the player ${kilobytes(download.loaded)}`;
  const course = loading.files > 0 ? `, the course ${loading.arrived} of ${loading.files} files` : '';
  showLoading(`Loading ${player}${course}`, download.total > 0 ? download.loaded / download.total : null);
}

watchDownload(showProgress);

function startLoading(source) {
  Object.assign(loading, {course: source, files: 0, arrived: 0, active: true});
  showProgress();
}

function stopLoading() {
  loading.active = false;
  showLoading(null);
}

// ---------------------------------------------------------------------------------------------
// Runs

// Offline use once the player has shown its first frame (everything it needs has arrived, and
// the worker finds it in the browser's cache); only where the browser allows a service worker.
function keepForOffline() {
  if ('serviceWorker' in navigator && window.isSecureContext) navigator.serviceWorker.register('sw.js').catch(() => {});
}

// The player's command line: the course folder, the trace, the URL's options, `extra` (the
// learner's progress), then the lessons (after "--", so that no lesson name is taken for an
// option).
function playerArguments(folder, lessons, extra) {
  const args = ['--dir', folder, '--trace', '-'];
  if (params.has('nomouse')) args.push('--no-mouse');
  const script = params.get('script');
  if (script && cleanPath(script)) args.push('--script', `${folder}/${cleanPath(script)}`);
  if (script && !cleanPath(script)) say(`The script name ${script} cannot be used; playing without it.`, true);
  return args.concat(extra, '--', lessons);
}

async function stopRun() {
  const run = page.run;
  if (!run) return;
  run.stop();
  await Promise.race([run.ended, new Promise((resolve) => setTimeout(resolve, kStopTimeoutMs))]);
  if (page.run === run) page.run = null;
}

function splitLessons(text) {
  return text.split(/[\s,]+/).filter(Boolean);
}

function problemText(e) {
  if (!(e instanceof CourseError)) console.error(e);
  return e instanceof CourseError ? e.message : `The course cannot be read: ${e.message || e}`;
}

// What the learner can do when nothing plays: open a folder, or play the demo.
function offerAnother(text) {
  stopLoading();
  showNotice(text, [
    {label: 'Open folder…', run: () => $('folder').click()},
    {label: 'Play the demo', run: () => playUrl(kDefaultCourse, kDefaultLessons)},
  ]);
}

// A course that cannot be played: the line that says why; the lesson that plays goes on, and
// when none does the screen is cleared and says what was refused and what to do.
function refuse(e) {
  const text = problemText(e);
  say(text, true);
  if (page.run && page.run.playing) return;
  clearScreen();
  offerAnother(`This course cannot be played: ${text}. Open another folder, or play the demo.`);
}

// The end of a run that ended by itself (`text` says how): the learner may play the course
// again or open another.
function offerAgain(text, again) {
  showNotice(text, [
    {label: 'Play again', run: again},
    {label: 'Open another…', run: () => $('folder').click()},
  ]);
}

// The player's module for `run`, which plays the course that `checked` gives: its hooks tell
// the page what the player does. The program runs once the course is in the module's file
// system (under `run.folder`); a course that cannot be had leaves the run unstarted.
function moduleFor(run, checked, {source, accepted, again}) {
  const module = {
    canvas,
    speaker: page.speaker,
    preRun: [(m) => {
      m.addRunDependency('course');
      checked.then(({files, skipped}) => {
        if (page.run !== run) return;
        writeCourse(m.FS, run.folder, files);
        run.progress.start(m);
        run.playing = true;
        accepted();
        stopLoading();
        say(skippedLine(skipped) ?? `Playing ${source}`);
        m.removeRunDependency('course');
      }).catch((e) => {
        run.end(null);
        if (page.run === run) page.run = null;
        refuse(e);
      });
    }],
    print: addTrace,
    printErr: onStandardError,
    onTitle: (title) => { document.title = `Slate - ${title}`; },
    onPresent: (ms) => {
      if (page.firstFrameMs === null) {
        page.firstFrameMs = ms;
        keepForOffline();
      }
      for (const watch of page.presentWatchers) watch(ms);
    },
    onRunEnd: (status) => {
      page.lastStatus = status;
      run.playing = false;
      run.progress.stop();
      if (status !== 0 && !$('status').classList.contains('error')) say(`The player stopped (status ${status}).`, true);
      if (page.run === run && !run.stopping) {
        if (status === 0) say('The course has ended.');
        offerAgain(status === 0 ? 'The course has ended.' : `The course stopped: ${$('status').textContent}`, again);
      }
      run.end(status);
    },
    onAbort: (what) => {
      run.playing = false;
      run.progress.stop();
      say(`The player stopped: ${what}`, true);
      if (page.run === run && !run.stopping) offerAgain(`The course stopped: ${what}`, again);
      run.end(-1);
    },
    instantiateWasm: (imports, receive) => {
      compiledPlayer.then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => receive(instance))
        .catch((e) => {
          stopLoading();
          say(`The player cannot start: ${e.message}`, true);
        });
      return {};
    },
  };
  return module;
}

// A new run, the page's current one: {id, module, folder, progress, playing, stopping, ended,
// end(status), stop()}. A run whose program has not started yet has nothing to stop: it is
// dropped.
function newRun() {
  const run = {id: ++page.runs, module: null, folder: null, progress: null, playing: false, stopping: false};
  run.ended = new Promise((resolve) => { run.end = resolve; });
  run.stop = () => {
    run.stopping = true;
    return run.playing ? run.module.stop() : run.end(null);
  };
  page.run = run;
  return run;
}

// Plays the course that the promise `course` gives ({name, files, skipped}) with the lesson
// names in `lessons`; `again` plays it once more. While a run plays, the new course is read
// whole before the run stops, so that a course that is refused leaves the lesson playing. With
// none playing, the player's module starts as soon as every file of the course has been asked
// for (`requested`) and waits for the course before its program runs, so that loading the course
// and starting the module overlap. The folder's name is `name` when it is known before the files
// are (a URL's); a picked or dropped folder is read whole before the module starts. `accepted`
// is called once the course is known to be one. The learner's progress in it is kept under `key`
// (its URL), or for a folder from this computer under the folder's name.
async function play(course, lessons, source, {requested = course, name = null, key = null, accepted = () => {}, again}) {
  const checked = course.then((c) => requireCourse(c, source));
  // A course that fails is reported when the run takes it, not as an unhandled rejection.
  checked.catch(() => {});
  if (page.run && page.run.playing) {
    say(`Loading ${source}`);
    try {
      await checked;
    } catch (e) {
      refuse(e);
      return;
    }
  }
  await stopRun();
  page.trace = [];
  renderTrace();
  hideNotice();
  say(`Loading ${source}`);
  startLoading(source);
  const run = newRun();
  const module = moduleFor(run, checked, {source, accepted, again});
  try {
    await Promise.race([requested, checked]).catch(() => {});
    const folder = name ?? (await course.catch(() => ({name: kUnnamedCourse}))).name;
    run.folder = `${kCourseRoot}/${folder}`;
    const progress = progressOf(key ?? `folder:${folder}`, folder, !params.has('script'));
    await loadPlayerScript();
    run.progress = await progress;
    module.arguments = playerArguments(run.folder, lessons, run.progress.arguments);
    if (page.run !== run) return;
    // The module object is the one given, with stop() and status() from the backend.
    createSlate(module);
    run.module = module;
  } catch (e) {
    stopLoading();
    say(`The player cannot start: ${e.message || e}`, true);
  }
  canvas.focus();
  await run.ended;
}

// Shows the course's opening picture as soon as its file is in, while the player is still on
// its way: the player's first frame will be the same picture (only when lessons are named: a
// course opened without is the player's, whose chooser may come first).
function previewOpening(path, bytes) {
  openingPictureReader().then(({name, read}) => {
    if (page.firstFrameMs !== null || page.previewMs !== null || path.toUpperCase() !== name) return;
    const rgba = read(bytes);
    if (!rgba) return;
    showPixels(rgba);
    page.previewMs = performance.now();
  }).catch(() => {});
}

function playUrl(url, lessons, {preview = false} = {}) {
  let markRequested;
  const requested = new Promise((resolve) => { markRequested = resolve; });
  const arrived = (path, bytes) => {
    if (loading.active && loading.course === url) {
      ++loading.arrived;
      showProgress();
    }
    if (preview) previewOpening(path, bytes);
  };
  const listed = (paths) => {
    if (loading.active && loading.course === url) loading.files = paths.length;
    showProgress();
    markRequested();
  };
  // The picture is fetched before the other files, once the reader has said its name (it is
  // asked for now, and is in before the course's list).
  const first = preview ? openingPictureReader().then(({name}) => (path) => path.toUpperCase() === name, () => () => false)
    : () => false;
  return play(fetchCourse(url, location.href, {first, listed, arrived}), lessons, url, {
    requested,
    name: urlFolderName(url, location.href),
    key: new URL(url, location.href).href,
    accepted: () => { page.picked = null; },
    again: () => playUrl(url, lessons),
  });
}

// `course` is already being read: a picked file list or a drop can be read only while its
// event lasts. The lessons are the field's; none lets the player open the course.
function playFiles(course) {
  return play(course, splitLessons($('lessons').value), 'the chosen folder', {
    accepted: () => { page.picked = course; },
    again: () => playFiles(course),
  });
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

// Play starts the course named in the field, or again the folder played last when the field is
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
  setFitPage(!fitsPage());
  toggle($('fit'), fitsPage());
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
mountProgress($('progress'), say);
// After a control, the keys go back to the lesson.
$('controls').addEventListener('click', (e) => {
  if (e.target.tagName === 'BUTTON') canvas.focus();
});

// The desktop window's keys, wherever the focus is: Ctrl+M mutes, Alt+Enter is fullscreen, F12
// saves the screen. The player takes none of them (it takes no key with Ctrl or Alt).
const kShortcuts = [
  {matches: (e) => e.ctrlKey && !e.altKey && !e.metaKey && e.key.toLowerCase() === 'm',
    run: () => {
      setMuted(!page.speaker.muted);
      say(page.speaker.muted ? 'Sound off (Ctrl+M turns it on).' : 'Sound on.');
    }},
  {matches: (e) => e.altKey && !e.ctrlKey && !e.metaKey && e.key === 'Enter', run: toggleFullscreen},
  {matches: (e) => e.key === 'F12' && !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey, run: saveScreenshot},
];
window.addEventListener('keydown', (e) => {
  const shortcut = kShortcuts.find((s) => s.matches(e));
  if (!shortcut) return;
  e.preventDefault();
  if (!e.repeat) shortcut.run();
}, {capture: true});

// Sound may start only after a gesture: every press wakes the speaker.
for (const type of ['pointerdown', 'keydown', 'touchstart']) {
  window.addEventListener(type, () => page.speaker.unlock(), {capture: true, passive: true});
}
canvas.addEventListener('contextmenu', (e) => e.preventDefault());
// A press on the screen or on the stage around it (a tap just beside the picture) keeps the
// keys with the lesson; the notice's buttons keep their own.
stage.addEventListener('pointerdown', (e) => {
  if (e.target.closest('#notice')) return;
  canvas.focus();
  canvas.classList.add('pressed');
});
// The focus ring comes back when the keyboard moves the focus.
window.addEventListener('keydown', (e) => { if (e.key === 'Tab') canvas.classList.remove('pressed'); }, {capture: true});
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

const status = () => (page.run && page.run.module && page.run.module.status ? page.run.module.status() : null);

window.slatePage = {
  speaker: page.speaker,
  status,
  trace: () => page.trace.slice(),
  errors: () => page.errors.slice(),
  firstFrameMs: () => page.firstFrameMs,
  previewMs: () => page.previewMs,
  notice: noticeText,
  lastStatus: () => page.lastStatus,
  runs: () => page.runs,
  watchPresents: (watch) => page.presentWatchers.add(watch),
};

const startCourse = params.get('course') || kDefaultCourse;
const namedLessons = splitLessons(params.get('lessons') || '');
const startLessons = namedLessons.length || params.has('course') ? namedLessons : kDefaultLessons;
$('course').value = params.get('course') || '';
$('lessons').value = namedLessons.join(' ');
setFitPage(params.get('fit') === 'page');
toggle($('fit'), fitsPage());
if (params.has('mute')) setMuted(true);
$('trace-lines').hidden = !params.has('trace');
toggle($('trace'), params.has('trace'));
// The course is asked for before anything else; the stage's observer lays the screen out
// before the first paint.
playUrl(startCourse, startLessons, {preview: startLessons.length > 0});
canvas.focus();
