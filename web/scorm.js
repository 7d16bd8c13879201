// The page inside a learning platform, through its SCORM 1.2 API: the learner the platform names,
// the lesson's status (incomplete; completed, or passed or failed where the lesson judged
// answers), its score (the answers right at their first pick out of all judged, 0 to 100, none
// for a lesson that judges nothing), the time of the session, and the point to continue the
// lesson from, kept in cmi.suspend_data within the 4,096 characters SCORM 1.2 gives it: the
// player's resume point (its lesson and the learner's input), compressed and encoded; when the
// whole will not fit, the point at the start of the last path entry that does, which the record
// is told of when the lesson is continued from it. Loaded by progress.js only inside a platform.
import {tr} from './lang.js';

const kMostSuspendData = 4096;
// What begins the suspend data: the form of what follows (deflated and base64, or as it is).
const kDeflated = 'S1:';
const kPlain = 'S0:';
// The score from which a lesson that judged answers is passed, when the platform sets none.
const kPassingScore = 50;
// How often a change is committed to the platform at most.
const kCommitEveryMs = 2000;


// The time since `startMs` as CMITimespan: HHHH:MM:SS.SS.
export function sessionTime(ms) {
  const hundredths = Math.floor(ms / 10);
  const two = (n) => String(n).padStart(2, '0');
  const hours = Math.min(9999, Math.floor(hundredths / 360000));
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = Math.floor(hundredths / 100) % 60;
  return `${String(hours).padStart(4, '0')}:${two(minutes)}:${two(seconds)}.${two(hundredths % 100)}`;
}

async function through(stream, bytes) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// A resume point's text in the form suspend data keeps it.
export async function encodePoint(text) {
  if (!globalThis.CompressionStream) return kPlain + text;
  return kDeflated + base64(await through(new CompressionStream('deflate-raw'), new TextEncoder().encode(text)));
}

// The resume point's text that suspend data keeps; null when it holds none that can be read.
export async function decodePoint(data) {
  try {
    if (data.startsWith(kPlain)) return data.slice(kPlain.length);
    if (!data.startsWith(kDeflated) || !globalThis.DecompressionStream) return null;
    const bytes = Uint8Array.from(atob(data.slice(kDeflated.length)), (c) => c.charCodeAt(0));
    return new TextDecoder('utf-8', {fatal: true}).decode(await through(new DecompressionStream('deflate-raw'), bytes));
  } catch {
    return null;
  }
}

// The suspend data for the lesson run `run` (the player's slate_lesson_run): its whole input when
// that fits, else the input to the last point it may be cut at that fits (the point says it is
// cut short); empty when none fits.
export async function suspendData(run) {
  const ends = [run.input.length, ...[...run.cuts].reverse().filter((at) => at < run.input.length)];
  for (const at of ends) {
    const point = {lesson: run.lesson, input: run.input.slice(0, at)};
    if (at < run.input.length) point.cutShort = true;
    const data = await encodePoint(JSON.stringify(point));
    if (data.length <= kMostSuspendData) return data;
  }
  return '';
}

// The status and score of a lesson run: {status, score} (score null for a lesson that judged
// nothing); `mastery` is the score from which it is passed.
export function outcome(run, mastery) {
  const judged = run.right + run.wrong;
  const score = judged > 0 ? Math.round(100 * run.right / judged) : null;
  if (!run.completed) return {status: 'incomplete', score};
  if (score === null) return {status: 'completed', score};
  return {status: score >= mastery ? 'passed' : 'failed', score};
}

// Starts the session with the platform's `api`: its learner, resumePoint() (the text of the point
// the platform kept, for the first run only), update(runJson) as the record goes, commit() when
// a run ends, and finish() when the page goes. Nothing when the platform does not take the
// session.
export function startScorm(api, say) {
  if (String(api.LMSInitialize('')) !== 'true') {
    say(tr('The learning platform did not start the session; the lesson is played without it.'), true);
    return null;
  }
  const get = (element) => String(api.LMSGetValue(element) ?? '');
  const started = performance.now();
  const first = get('cmi.core.lesson_status');
  const review = ['review', 'browse'].includes(get('cmi.core.lesson_mode'));
  const mastery = Number.parseFloat(get('cmi.student_data.mastery_score'));
  const passing = Number.isFinite(mastery) ? mastery : kPassingScore;
  let kept = get('cmi.suspend_data');
  let lesson = null;   // the lesson of the session's first run, the platform's lesson
  let latest = null;   // its latest run, and the suspend data asked for it
  let writing = Promise.resolve();
  let committed = 0;
  let finished = false;

  const set = (element, value) => {
    if (String(api.LMSSetValue(element, String(value))) !== 'true') {
      say(tr('The learning platform refused %1$s (error %2$s).', element, api.LMSGetLastError()), true);
    }
  };
  const commit = () => {
    committed = performance.now();
    api.LMSCommit('');
  };
  if (!review && (first === 'not attempted' || first === '')) set('cmi.core.lesson_status', 'incomplete');
  commit();

  // What the run says, told to the platform; the suspend data is made in turn, the latest last.
  const tell = async (run) => {
    const {status, score} = outcome(run, passing);
    if (score !== null) {
      set('cmi.core.score.min', 0);
      set('cmi.core.score.max', 100);
      set('cmi.core.score.raw', score);
    }
    if (status !== 'incomplete' || !['completed', 'passed', 'failed'].includes(get('cmi.core.lesson_status'))) {
      set('cmi.core.lesson_status', status);
    }
    const data = run.completed ? '' : await suspendData(run);
    if (finished || run !== latest) return;
    if (data !== kept) {
      set('cmi.suspend_data', data);
      kept = data;
    }
    set('cmi.core.exit', run.completed ? '' : 'suspend');
    if (performance.now() - committed >= kCommitEveryMs || run.completed) commit();
  };

  // The session ends with the page: its time, and the last of what was told.
  const finish = () => {
    if (finished) return;
    finished = true;
    set('cmi.core.session_time', sessionTime(performance.now() - started));
    commit();
    api.LMSFinish('');
  };

  let point = kept;
  return {
    learner: get('cmi.core.student_name') || get('cmi.core.student_id') || 'learner',
    async resumePoint() {
      const data = point;
      point = '';
      if (!data || review) return null;
      const text = await decodePoint(data);
      if (text === null) say(tr('The place the learning platform kept cannot be read; the lesson starts afresh.'), true);
      return text;
    },
    update(json) {
      if (finished || !json) return;
      const run = JSON.parse(json);
      lesson ??= run.lesson;
      // A lesson that the platform's led to is part of it; its own runs are not the platform's.
      if (run.lesson !== lesson || review) return;
      latest = run;
      writing = writing.then(() => tell(run)).catch((e) => say(tr('The learning platform: %s', e.message || e), true));
    },
    commit() {
      writing.then(() => { if (!finished) commit(); });
    },
    finish,
  };
}
