// The player's page: runs a course in the canvas, from the bundled demo, a folder URL, or a
// folder the learner picks or drops. Its bar offers opening a course, mute, fullscreen, help and
// the language (Ctrl+M, Alt+Enter and F12 as in the desktop player's window, F1 the help); under
// "More" are the course URL and lesson names, the screen's size, a screenshot, reading aloud
// (F2 reads the screen), the text view and the trace. The screen's words and its choices are in
// the page for screen readers and the keyboard (seen.js). Each run is a fresh player module; the
// compiled code and the speaker are shared.
//
// URL parameters: course=FOLDER-URL (a folder with files.txt, or a .slate or .zip course file), lessons=NAMES (blank or comma
// separated, N first for authoring mode), script=FILE (an input script in the course, played
// first; at most 64 MB, lines of at most 4096 bytes, as the player reads any script), lang=CODE, mute, nomouse, fit=whole (fit=page is the start), text (the text view),
// trace.
//
// A course named without lessons is the player's to open, as on the desktop: it plays the
// course's only lesson, or shows its lesson chooser in the canvas. Only the bare page, which
// names nothing, plays a lesson of its own choosing: the demo's DEMO.
import {Speaker} from './speaker.js';
import {CourseError, CourseFile, cleanPath, courseFromDrop, courseFromFiles, fetchCourse, isCourseFileName, kUnnamedCourse,
  requireCourse, skippedLine, urlFolderName, writeCourse} from './course.js';
import {direction, language, languageName, languages, onLanguage, setLanguage, tr, trMark, trn} from './lang.js';
import {compiledPlayer, courseFileReader, download, loadPlayerScript, openingPictureReader, watchDownload} from './player.js';
import {mountProgress, progressOf} from './progress.js';
import * as seen from './seen.js';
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
  seen.traced(line);
  page.trace.push(line);
  if (page.trace.length > kMaxTraceLines) page.trace.splice(0, page.trace.length - kMaxTraceLines);
  if (!$('trace-box').hidden && !traceRender) traceRender = setTimeout(renderTrace, 100);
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
  return tr('%d KB', Math.round(bytes / 1024));
}

function showProgress() {
  if (!loading.active) return;
  const player = download.done ? tr('the player is in')
    : download.total > 0 ? tr('the player %d%%', Math.floor(100 * download.loaded / download.total))
      : tr('the player %s', kilobytes(download.loaded));
  const text = loading.files > 0
    ? tr('Loading %1$s, %2$s', player, trn('the course %2$d of %1$d file', 'the course %2$d of %1$d files', loading.files,
      loading.arrived))
    : tr('Loading %s', player);
  showLoading(text, download.total > 0 ? download.loaded / download.total : null);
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
  const args = ['--dir', folder, '--trace', '-', '--lang', language()];
  if (params.has('nomouse')) args.push('--no-mouse');
  const script = params.get('script');
  if (script && cleanPath(script)) args.push('--script', `${folder}/${cleanPath(script)}`);
  if (script && !cleanPath(script)) say(tr('The script name %s cannot be used; playing without it.', script), true);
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
  return e instanceof CourseError ? e.message : tr('The course cannot be read: %s', e.message || e);
}

// What the learner can do when nothing plays: open a folder, or play the demo.
function offerAnother(text) {
  stopLoading();
  showNotice(text, [
    {label: tr('Open a course…'), run: () => $('folder').click()},
    {label: tr('Play the demo'), run: () => playUrl(kDefaultCourse, kDefaultLessons)},
  ]);
}

// A course that cannot be played: the line that says why; the lesson that plays goes on, and
// when none does the screen is cleared and says what was refused and what to do.
function refuse(e) {
  const text = problemText(e);
  say(text, true);
  if (page.run && page.run.playing) return;
  clearScreen();
  offerAnother(tr('This course cannot be played: %s. Open another course, or play the demo.', text));
}

// The end of a run that ended by itself (`text` says how): the learner may play the course
// again or open another.
function offerAgain(text, again) {
  showNotice(text, [
    {label: tr('Play again'), run: again},
    {label: tr('Open another…'), run: () => $('folder').click()},
  ]);
}

// What follows the end of `run`'s program, whether it ended or crashed: nothing plays, its
// progress is kept, and the text view reads its last words.
function programStopped(run) {
  run.playing = false;
  run.progress.stop();
  if (page.run === run && run.seen) seen.ended();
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
      checked.then(({files, skipped, reader}) => {
        if (page.run !== run) return;
        m.courseFileReader = reader;
        writeCourse(m.FS, run.folder, files);
        run.progress.start(m);
        run.playing = true;
        accepted();
        stopLoading();
        say(skippedLine(skipped) ?? tr('Playing %s', source));
        m.removeRunDependency('course');
      }).catch((e) => {
        run.end(null);
        if (page.run === run) page.run = null;
        refuse(e);
      });
    }],
    print: addTrace,
    printErr: onStandardError,
    onTitle: (title) => {
      document.title = `Slate - ${title}`;
      $('heading').textContent = document.title;
    },
    onIdle: () => {
      if (page.run !== run) return;
      if (!run.seen) {
        run.seen = true;
        seen.startRun(pagePlayer(module));
      }
      seen.rested();
    },
    onDragging: (on) => seen.dragging(on),
    onPresent: (ms) => {
      if (page.firstFrameMs === null) {
        page.firstFrameMs = ms;
        keepForOffline();
      }
      for (const watch of page.presentWatchers) watch(ms);
    },
    onRunEnd: (status) => {
      page.lastStatus = status;
      programStopped(run);
      if (status !== 0 && !$('status').classList.contains('error')) say(tr('The player stopped (status %d).', status), true);
      if (page.run === run && !run.stopping) {
        if (status === 0) say(tr('The course has ended.'));
        offerAgain(status === 0 ? tr('The course has ended.') : tr('The course stopped: %s', $('status').textContent), again);
      }
      run.end(status);
    },
    onAbort: (what) => {
      programStopped(run);
      say(tr('The player stopped: %s', what), true);
      if (page.run === run && !run.stopping) offerAgain(tr('The course stopped: %s', what), again);
      run.end(-1);
    },
    instantiateWasm: (imports, receive) => {
      compiledPlayer.then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => receive(instance))
        .catch((e) => {
          stopLoading();
          say(tr('The player cannot start: %s', e.message), true);
        });
      return {};
    },
  };
  return module;
}

// What the page's text view needs of a run's player: its input, its text stream, its toolbar and
// the main background's file, whose picture puts the toolbar on the screen.
function pagePlayer(module) {
  const toolbar = [null, 1, 2, 3].map((button) => (button === null ? null
    : [0, 1, 2, 3].map((corner) => module._slate_toolbar_corner(button, corner))));
  return {
    input: (line) => Boolean(module.input && module.input(line)),
    takeText: () => module.UTF8ToString(module._slate_take_text()),
    toolbar,
    mainScreen: module.UTF8ToString(module._slate_main_screen_file()),
    clicks: !params.has('nomouse'),
  };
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
  const checked = course.then((c) => requireCourse(c, source)).then(withReader);
  // A course that fails is reported when the run takes it, not as an unhandled rejection.
  checked.catch(() => {});
  if (page.run && page.run.playing) {
    say(tr('Loading %s', source));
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
  say(tr('Loading %s', source));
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
    say(tr('The player cannot start: %s', e.message || e), true);
  }
  canvas.focus();
  await run.ended;
}

// The course with the reader its player needs for it: a course file's is the course file reader,
// which the page fetches only now (the player reads no zip archive itself).
async function withReader(course) {
  return course.files instanceof CourseFile ? {...course, reader: await courseFileReader()} : course;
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
  // A course file's reader is on its way while the course file is (a URL that is none is
  // refused by fetchCourse).
  if (URL.canParse?.(url, location.href) && isCourseFileName(new URL(url, location.href).pathname)) {
    courseFileReader().catch(() => {});
  }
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
  return play(course, splitLessons($('lessons').value), tr('the chosen folder'), {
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
      say(tr('The screen cannot be saved.'), true);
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
    stage.requestFullscreen().catch((e) => say(tr('Full screen is not allowed here (%s).', e.message), true));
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
$('trace').addEventListener('click', () => showTrace($('trace-box').hidden));
mountProgress($('progress'), say);
$('text-view').addEventListener('click', () => showTextView($('words').classList.contains('visually-hidden')));
$('speech').addEventListener('click', () => setReadingAloud($('speech').getAttribute('aria-pressed') !== 'true'));
$('help').addEventListener('click', showHelp);
$('language').addEventListener('click', () => setLanguage(otherLanguage()));
// After a control, the keys go back to the lesson (the help and the language keep the focus:
// the one opens a dialog, the other stays where it is to be pressed again), and "More" closes.
$('bar').addEventListener('click', (e) => {
  const pressed = e.target.closest('button');
  if (!pressed || pressed.id === 'help' || pressed.id === 'language') return;
  $('more').open = false;
  canvas.focus();
});
// Escape closes "More" and gives the keys back to the lesson.
$('more').addEventListener('keydown', (e) => {
  if (e.key !== 'Escape' || !$('more').open) return;
  $('more').open = false;
  $('more').querySelector('summary').focus();
  e.stopPropagation();
});

function showTrace(on) {
  $('trace-box').hidden = !on;
  toggle($('trace'), on);
  if (on) renderTrace();
  layout();
}

// The text view shows the screen's words and its choices under the screen; without it they are
// there for screen readers only.
function showTextView(on) {
  $('words').classList.toggle('visually-hidden', !on);
  toggle($('text-view'), on);
  layout();
}

function setReadingAloud(on) {
  toggle($('speech'), on);
  seen.setReadingAloud(on);
  if (on) seen.readCurrent(); else seen.hush();
}

function otherLanguage() {
  const all = languages();
  return all[(all.indexOf(language()) + 1) % all.length];
}

// ---------------------------------------------------------------------------------------------
// The page's words, in the language now

// The elements whose words are the page's own: their text (or, for some, an attribute).
const kLabels = [
  ['open-folder-words', trMark('Open')],
  ['mute-words', trMark('Mute')],
  ['fullscreen-words', trMark('Full screen')],
  ['help-words', trMark('Help')],
  ['more-words', trMark('More')],
  ['course-label', trMark('Course')],
  ['lessons-label', trMark('Lessons')],
  ['play', trMark('Play')],
  ['fit', trMark('Fit the page')],
  ['shot', trMark('Screenshot')],
  ['speech', trMark('Read aloud')],
  ['text-view', trMark('Text view')],
  ['trace', trMark('Trace')],
  ['rotate', trMark('Turn the phone sideways for a larger screen.')],
  ['words-heading', trMark('What the screen shows')],
  ['drop', trMark('Drop a course folder or course file to play it')],
  ['open-file', trMark('Open a course file…')],
  ['help-heading', trMark('Help')],
  ['help-close', trMark('Close')],
];
const kAttributes = [
  ['open-folder', 'title', trMark('Open a course')],
  ['screen', 'aria-label', trMark('The lesson\'s screen')],
  ['bar', 'aria-label', trMark('Controls')],
  ['trace-box', 'aria-label', trMark('Trace')],
  ['course', 'placeholder', trMark('folder or course file URL')],
  ['course', 'title', trMark('The URL of a course folder with a files.txt beside its files, or of a course file (.slate, .zip)')],
  ['open-file', 'title', trMark('Play a course file (.slate or .zip) from this computer (or drop one on the page)')],
  ['lessons', 'title', trMark('Lesson names, N first for authoring mode; none: the course\'s only lesson, or a choice of its lessons')],
  ['mute', 'title', trMark('Sound on or off (Ctrl+M)')],
  ['fullscreen', 'title', trMark('The screen alone, as large as it goes (Alt+Enter)')],
  ['shot', 'title', trMark('Save the screen as a PNG picture (F12)')],
  ['speech', 'title', trMark('Read each new window aloud; F2 reads the screen')],
  ['fit', 'title', trMark('As large as the page, or whole pixels')],
];

// What the help says: the keys, and how to open a course and where screenshots go.
const kHelp = [
  [trMark('Tab and Shift+Tab'), trMark('move through the choices of the screen and the controls; the pointer follows the choice, and Enter picks it')],
  [trMark('The arrow keys and Enter'), trMark('on the screen: move the pointer, and pick where it is')],
  [trMark('F1'), trMark('on the screen: the player\'s own help; elsewhere on the page: this help')],
  [trMark('F2'), trMark('reads the screen aloud, where the browser can speak')],
  [trMark('Ctrl+M'), trMark('turns the sound off or on')],
  [trMark('Alt+Enter'), trMark('shows the screen alone, as large as it goes')],
  [trMark('F12'), trMark('saves the screen as a PNG picture among your downloads')],
  [trMark('Open a course'), trMark('plays a course folder from this computer; you may also drop one on the page. "More" plays a course from its web address.')],
];

function renderHelp() {
  const list = document.createElement('dl');
  for (const [key, what] of kHelp) {
    const term = document.createElement('dt');
    term.textContent = tr(key);
    const meaning = document.createElement('dd');
    meaning.textContent = tr(what);
    list.append(term, meaning);
  }
  $('help-text').replaceChildren(list);
}

function showHelp() {
  const dialog = $('help-dialog');
  if (!dialog.open) dialog.showModal();
}

// Puts every word of the page's own in the language now, and the page's lang and dir with it.
function renderWords() {
  const root = document.documentElement;
  root.lang = language();
  root.dir = direction();
  for (const [id, msgid] of kLabels) $(id).textContent = tr(msgid);
  for (const [id, attribute, msgid] of kAttributes) $(id).setAttribute(attribute, tr(msgid));
  const other = otherLanguage();
  const name = $('language-words');
  name.textContent = languageName(other);
  name.lang = other;
  $('language').hidden = other === language();
  renderHelp();
  seen.relabel();
  showProgress();
  layout();
}

onLanguage(renderWords);

// The desktop window's keys, wherever the focus is: Ctrl+M mutes, Alt+Enter is fullscreen, F12
// saves the screen; and F2 reads the screen aloud. The player takes none of them (it takes no key
// with Ctrl or Alt, nor these in a page). F1 on the screen is the player's own help, as in its
// window; elsewhere on the page it is the page's help.
const plainKey = (e, key) => e.key === key && !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
const kShortcuts = [
  {matches: (e) => e.ctrlKey && !e.altKey && !e.metaKey && e.key.toLowerCase() === 'm',
    run: () => {
      setMuted(!page.speaker.muted);
      say(page.speaker.muted ? tr('Sound off (Ctrl+M turns it on).') : tr('Sound on.'));
    }},
  {matches: (e) => e.altKey && !e.ctrlKey && !e.metaKey && e.key === 'Enter', run: toggleFullscreen},
  {matches: (e) => plainKey(e, 'F12'), run: saveScreenshot},
  {matches: (e) => plainKey(e, 'F1') && document.activeElement !== canvas, run: showHelp},
  {matches: (e) => plainKey(e, 'F2'), run: () => { if (!seen.readCurrent()) say(tr('This browser cannot read aloud.'), true); }},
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
  seen: seen.seenState,
};

const startCourse = params.get('course') || kDefaultCourse;
const namedLessons = splitLessons(params.get('lessons') || '');
const startLessons = namedLessons.length || params.has('course') ? namedLessons : kDefaultLessons;
$('course').value = params.get('course') || '';
$('lessons').value = namedLessons.join(' ');
renderWords();
setFitPage(params.get('fit') !== 'whole');
toggle($('fit'), fitsPage());
if (params.has('mute')) setMuted(true);
showTrace(params.has('trace'));
showTextView(params.has('text'));
$('speech').hidden = !('speechSynthesis' in window);
// The course is asked for before anything else; the stage's observer lays the screen out
// before the first paint.
playUrl(startCourse, startLessons, {preview: startLessons.length > 0});
canvas.focus();
