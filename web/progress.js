// The learner's progress in the page: the learner record kept in the browser's storage
// (IndexedDB), one for each course and learner, which every run of the course is given in the
// player's files (the player reads it for its chooser's marks and its offer to continue a lesson
// where the learner left it, and appends to it as the learner goes); its export as a file and its
// import from one. Inside a learning platform the platform's SCORM 1.2 API is found by the
// standard search, and its module (scorm.js) is loaded only then.
import {tr, trn} from './lang.js';

const kDatabase = 'slate-progress';
const kStore = 'lines';
const kOwnerIndex = 'owner';
// Where the record, and a resume point a platform kept, lie in the player's files during a run.
const kFolder = '/progress';
const kRecordFile = `${kFolder}/record.jsonl`;
const kResumeFile = `${kFolder}/resume.json`;
// How often a run's new lines are put into the storage.
const kTakeEveryMs = 1000;
const kLearnerKey = 'slate-learner';
const kDefaultLearner = 'learner';
const kSlateExtension = 'urn:slate:record';
// How far the standard search for a platform's API climbs the frames.
const kMostFrames = 7;


const state = {
  course: null,   // the key and folder name of the course played last: {key, folder}
  learner: null,  // the platform's learner, when the page runs inside one
  scorm: null,    // the platform's module, once loaded (a promise)
  say: () => {},  // puts a line on the page's status line
};

// ---------------------------------------------------------------------------------------------
// The storage: one object a line, {course, learner, line}, in the order the lines came.

let database = null;

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDatabase() {
  database ??= new Promise((resolve, reject) => {
    if (!globalThis.indexedDB) {
      reject(new Error(tr('this browser keeps no storage for the page')));
      return;
    }
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore(kStore, {autoIncrement: true}).createIndex(kOwnerIndex, ['course', 'learner']);
    };
    request(opening).then(resolve, reject);
  });
  return database;
}

async function store(mode) {
  return (await openDatabase()).transaction(kStore, mode).objectStore(kStore);
}

// The lines kept for `course` (its key) and `learner`, oldest first.
export async function storedLines(course, learner) {
  const owner = (await store('readonly')).index(kOwnerIndex);
  return (await request(owner.getAll(IDBKeyRange.only([course, learner])))).map((o) => o.line);
}

async function addLines(course, learner, lines) {
  const lineStore = await store('readwrite');
  await Promise.all(lines.map((line) => request(lineStore.add({course, learner, line}))));
}

async function replaceLines(course, learner, lines) {
  const lineStore = await store('readwrite');
  const keys = await request(lineStore.index(kOwnerIndex).getAllKeys(IDBKeyRange.only([course, learner])));
  await Promise.all(keys.map((key) => request(lineStore.delete(key))));
  await Promise.all(lines.map((line) => request(lineStore.add({course, learner, line}))));
}

// ---------------------------------------------------------------------------------------------
// The learner

// Whose progress the page keeps: the platform's learner, else the name given here.
export function learner() {
  if (state.learner) return state.learner;
  try {
    return localStorage.getItem(kLearnerKey) || kDefaultLearner;
  } catch {
    return kDefaultLearner;
  }
}

function setLearner(name) {
  const clean = String(name).replace(/[\x00-\x1f\x7f]/g, '').trim();
  try {
    if (clean) localStorage.setItem(kLearnerKey, clean);
    else localStorage.removeItem(kLearnerKey);
  } catch {
    // a page without storage keeps the name for this visit only
  }
}

// ---------------------------------------------------------------------------------------------
// A learning platform's API (SCORM 1.2): window.API in this window or a frame above it, else
// in the window that opened this one, or one above it.

function apiAbove(start) {
  let win = start;
  for (let frames = 0; win && frames <= kMostFrames; frames++) {
    try {
      if (win.API) return win.API;
    } catch {
      return null;  // a frame of another origin
    }
    if (!win.parent || win.parent === win) return null;
    win = win.parent;
  }
  return null;
}

export function platformApi(win = window) {
  const api = apiAbove(win);
  if (api) return api;
  try {
    return win.opener ? apiAbove(win.opener) : null;
  } catch {
    return null;
  }
}

// The platform's module, started, when the page runs inside a platform; else null.
export function platform() {
  state.scorm ??= (async () => {
    const api = platformApi();
    if (!api) return null;
    const {startScorm} = await import('./scorm.js');
    const scorm = startScorm(api, state.say);
    if (scorm) state.learner = scorm.learner;
    return scorm;
  })().catch((e) => {
    state.say(tr('The learning platform cannot be reached: %s', e.message || e), true);
    return null;
  });
  return state.scorm;
}

// ---------------------------------------------------------------------------------------------
// A run's progress

// The progress of a run of the course `key` (its URL, or the name of a folder from this
// computer), whose folder the player calls `folder`: the player's arguments for it, and start(m)
// and stop() around the run. `keep` false keeps none (a scripted run).
export async function progressOf(key, folder, keep = true) {
  if (!keep) return {arguments: [], start() {}, stop() {}};
  const scorm = await platform();
  const who = learner();
  state.course = {key, folder};
  let lines = [];
  try {
    lines = await storedLines(key, who);
  } catch (e) {
    state.say(tr('Progress is kept only while the page is open: %s', e.message || e), true);
  }
  const resume = scorm ? await scorm.resumePoint() : null;
  const args = ['--record-progress', kRecordFile, '--learner', who];
  if (resume) args.push('--resume', kResumeFile);
  let module = null;
  let taken = 0;
  let timer = 0;
  let told = '';
  // The whole lines the player has written since the last take, into the storage; and to the
  // platform, the lesson run as it is now.
  const take = () => {
    if (!module || !module.FS.analyzePath(kRecordFile).exists) return;
    const size = module.FS.stat(kRecordFile).size;
    if (size > taken) {
      const stream = module.FS.open(kRecordFile, 'r');
      const bytes = new Uint8Array(size - taken);
      module.FS.read(stream, bytes, 0, bytes.length, taken);
      module.FS.close(stream);
      const end = bytes.lastIndexOf(10) + 1;
      taken += end;
      const fresh = new TextDecoder().decode(bytes.subarray(0, end)).split('\n').filter(Boolean);
      if (fresh.length) addLines(key, who, fresh).catch(() => {});
    }
    const run = scorm ? module.UTF8ToString(module._slate_lesson_run()) : '';
    if (run === told) return;
    told = run;
    scorm.update(run);
  };
  // The page goes: what the run wrote last is kept, and the platform's session ends.
  const leave = () => {
    take();
    if (scorm) scorm.finish();
  };
  return {
    arguments: args,
    start(m) {
      module = m;
      m.FS.mkdirTree(kFolder);
      const text = lines.length ? `${lines.join('\n')}\n` : '';
      m.FS.writeFile(kRecordFile, text);
      taken = new TextEncoder().encode(text).length;
      if (resume) m.FS.writeFile(kResumeFile, resume);
      timer = setInterval(take, kTakeEveryMs);
      addEventListener('pagehide', leave);
    },
    stop() {
      clearInterval(timer);
      removeEventListener('pagehide', leave);
      take();
      if (scorm) scorm.commit();
      module = null;
    },
  };
}

// ---------------------------------------------------------------------------------------------
// Export and import

// A statement's course and learner, when the line is one of the record's.
function ownerOf(line) {
  try {
    const s = JSON.parse(line);
    const course = s?.context?.extensions?.[kSlateExtension]?.course;
    const name = s?.actor?.account?.name;
    return typeof course === 'string' && typeof name === 'string' && name ? {course, learner: name} : null;
  } catch {
    return null;
  }
}

function timeOf(line) {
  const t = Date.parse(JSON.parse(line).timestamp);
  return Number.isNaN(t) ? 0 : t;
}

async function exportRecord() {
  const {key, folder} = state.course ?? {};
  if (!key) {
    state.say(tr('Play a course first: its progress is what is exported.'), true);
    return;
  }
  const lines = await storedLines(key, learner());
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([lines.map((l) => `${l}\n`).join('')], {type: 'application/x-ndjson'}));
  // A name every system takes: letters, digits and a few marks.
  link.download = `${folder}-${learner()}.jsonl`.replace(/[^\p{L}\p{N} ._,()-]/gu, '_');
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  state.say(trn('%2$s: %1$d line of the progress in %3$s exported.', '%2$s: %1$d lines of the progress in %3$s exported.',
    lines.length, learner(), folder));
}

// Adds the lines of a record file that are of the course played last and that the page does not
// hold yet to each learner's record, in the order of their times.
export async function importRecord(text, name) {
  const {key, folder} = state.course ?? {};
  if (!key) throw new Error(tr('Play a course first: a record is imported into the course played.'));
  const byLearner = new Map();
  let foreign = 0;
  let others = 0;
  for (const line of text.split(/\r?\n/).filter((l) => l.trim())) {
    const owner = ownerOf(line);
    if (!owner) foreign++;
    else if (owner.course !== folder) others++;
    else byLearner.set(owner.learner, [...(byLearner.get(owner.learner) ?? []), line]);
  }
  let added = 0;
  for (const [who, lines] of byLearner) {
    const kept = await storedLines(key, who);
    const known = new Set(kept);
    const fresh = lines.filter((l) => !known.has(l) && known.add(l));
    added += fresh.length;
    // A sort that keeps the order of lines of one time: a run's lines in the order written.
    const merged = [...kept, ...fresh].map((line, at) => ({line, at, time: timeOf(line)}))
      .sort((a, b) => a.time - b.time || a.at - b.at).map((l) => l.line);
    if (fresh.length) await replaceLines(key, who, merged);
  }
  const left = [foreign && trn('%d that is no learner record\'s', '%d that are no learner record\'s', foreign),
    others && trn('%d of other courses', '%d of other courses', others)].filter(Boolean).join(', ');
  const what = trn('%1$d line of %2$s added to the progress in %3$s', '%1$d lines of %2$s added to the progress in %3$s',
    added, name, folder);
  return left ? tr('%1$s; left out: %2$s.', what, left) : tr('%s.', what);
}

// The learner's name and the buttons that export and import the record, put into `container`.
export function mountProgress(container, say) {
  state.say = say;
  const field = document.createElement('label');
  field.id = 'learner-label';
  field.textContent = tr('Learner');
  field.htmlFor = 'learner';
  const input = document.createElement('input');
  input.id = 'learner';
  input.size = 10;
  input.value = learner();
  input.title = tr('Whose progress the page keeps (from the next run)');
  input.addEventListener('change', () => setLearner(input.value));

  const picker = Object.assign(document.createElement('input'), {type: 'file', accept: '.jsonl,.json,.txt', hidden: true});
  picker.addEventListener('change', async () => {
    const file = picker.files?.[0];
    picker.value = '';
    if (!file) return;
    try {
      say(await importRecord(await file.text(), file.name));
    } catch (e) {
      say(e.message || String(e), true);
    }
  });
  const button = (label, title, run) => Object.assign(document.createElement('button'),
    {type: 'button', textContent: label, title, onclick: run});
  container.append(field, input,
    button(tr('Export progress'), tr('Save the learner record of this course as a file'), () => exportRecord()
      .catch((e) => say(e.message || String(e), true))),
    button(tr('Import progress…'), tr('Add a learner record file of this course to the progress kept here'),
      () => picker.click()),
    picker);
  platform().then((scorm) => {
    if (!scorm) return;
    input.value = scorm.learner;
    input.disabled = true;
    input.title = tr('The learning platform names the learner');
  });
}
