// The learner's progress in the page, in chromium: the demo course's SCORM 1.2 package (made by
// slate-pack --scorm) checked for what a package must hold, and played in a frame whose parent
// holds scorm-again's SCORM 1.2 runtime as the learning platform (initialise, status, score,
// session time, the resume point in the suspend data within SCORM 1.2's 4,096 characters, cut
// back to a path entry's start when the learner's input will not fit, finish) over three loads;
// the lesson continued from each path entry of the demo walkthrough showing the screen playing up
// to it shows; and, outside a platform, the page playing as before with the record kept in the
// browser's storage, exported and imported again; and the class report's page under axe-core.
// Usage: node tests/web/progress-test.mjs NATIVE-BUILD SITE
import {spawn, spawnSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {inflateRawSync} from 'node:zlib';

import {axeViolations, launch} from './chromium.mjs';
import {canvasPixels, check, expect, kIdleTimeoutMs, nativeRun, pixelDifference, send, summary,
  waitIdle} from './driver.mjs';

const [nativeArg, siteArg] = process.argv.slice(2);
if (!nativeArg || !siteArg) {
  console.error('usage: node tests/web/progress-test.mjs NATIVE-BUILD SITE');
  process.exit(64);
}
const nativeBuild = path.resolve(nativeArg);
const site = path.resolve(siteArg);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const demo = path.join(root, 'demo');
const {decodePoint, encodePoint} = await import(pathToFileURL(path.join(site, 'scorm.js')).href);

const scratch = mkdtempSync(path.join(tmpdir(), 'slate-progress-test-'));
const served = path.join(scratch, 'served');
const walk = readFileSync(path.join(demo, 'DEMO.script'), 'utf8').split('\n')
  .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
// The SCO of the lesson DEMO, as the manifest launches it, and where the server serves it.
const kSco = 'index.html?course=course/demo/&lessons=DEMO';
const kLaunch = `pkg/${kSco}`;
const kLearner = 'Levi, Dana';
const kMostSuspendData = 4096;

const native = (events) => nativeRun(path.join(nativeBuild, 'slate'), scratch, demo, events, ['DEMO']);

// ---------------------------------------------------------------------------------------------
// The package, unpacked where the server serves it, beside the platform's page.

// The files of a zip archive (stored or deflated), by name.
function unzip(bytes) {
  let end = bytes.length - 22;
  while (end >= 0 && bytes.readUInt32LE(end) !== 0x06054b50) --end;
  if (end < 0) throw new Error('no zip archive');
  const files = new Map();
  let at = bytes.readUInt32LE(end + 16);
  for (let n = bytes.readUInt16LE(end + 10); n > 0; --n) {
    const method = bytes.readUInt16LE(at + 10);
    const packed = bytes.readUInt32LE(at + 20);
    const nameLength = bytes.readUInt16LE(at + 28);
    const skip = nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
    const name = bytes.toString('utf8', at + 46, at + 46 + nameLength);
    const local = bytes.readUInt32LE(at + 42);
    const data = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const body = bytes.subarray(data, data + packed);
    files.set(name, method === 8 ? inflateRawSync(body) : body);
    at += 46 + skip;
  }
  return files;
}

const made = spawnSync(path.join(nativeBuild, 'slate-pack'),
  ['--scorm', '--player', site, demo, path.join(scratch, 'demo-scorm.zip')], {encoding: 'utf8'});
if (made.status !== 0) {
  console.error(`slate-pack --scorm failed: ${made.stderr}`);
  process.exit(1);
}
const packaged = unzip(readFileSync(path.join(scratch, 'demo-scorm.zip')));
for (const [name, bytes] of packaged) {
  mkdirSync(path.dirname(path.join(served, 'pkg', name)), {recursive: true});
  writeFileSync(path.join(served, 'pkg', name), bytes);
}
copyFileSync(path.join(root, 'tests/web/node_modules/scorm-again/dist/scorm12.js'), path.join(served, 'scorm12.js'));
// The platform: scorm-again's runtime as window.API, the cmi data of the session before loaded
// from the address, and the lesson in a frame.
writeFileSync(path.join(served, 'lms.html'), `<!doctype html>
<meta charset="utf-8"><title>platform</title>
<script src="scorm12.js"></script>
<script>
const params = new URLSearchParams(location.search);
window.API = new Scorm12API({autocommit: false, logLevel: 5});
API.loadFromJSON(JSON.parse(params.get('cmi') || '{}'));
</script>
<iframe id="sco" width="1000" height="700"></iframe>
<script>document.getElementById('sco').src = params.get('sco');</script>
`);

const server = spawn('node', [path.join(root, 'scripts/serve-web.mjs'), served, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
const address = await new Promise((resolve, reject) => {
  server.stdout.once('data', (d) => resolve(String(d).trim().split('\n')[0]));
  server.once('exit', () => reject(new Error('the server did not start')));
});
const at = (p) => new URL(p, address).href;

// ---------------------------------------------------------------------------------------------
// What the native player records of the walkthrough: where each path entry begins in its input.

const recorded = path.join(scratch, 'walk.jsonl');
spawnSync(path.join(nativeBuild, 'slate'), ['--headless', '--dir', demo, '--script', path.join(demo, 'DEMO.script'),
  '--record-progress', recorded, '--learner', 'dana', 'DEMO'], {cwd: scratch});
const statements = readFileSync(recorded, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
const own = (s) => s.context.extensions['urn:slate:record'];
// Each path entry begun: its number, the input up to its start, and how many events that is.
const entries = [];
{
  const input = [];
  for (const s of statements) {
    if (own(s).input) input.push(own(s).input);
    if (s.verb.display['en-US'] === 'attempted' && own(s).entry) {
      const text = input.join(' ');
      entries.push({entry: own(s).entry, input: text, events: text.split(' ').length});
    }
  }
}
// The events of an input text, without their times.
const eventsOf = (text) => text.split(' ').filter(Boolean).map((t) => t.replace(/^\d+/, ''));
// The answers the walkthrough's first `events` judged, right and wrong at their first pick.
function judged(events) {
  const counts = {right: 0, wrong: 0};
  let taken = 0;
  for (const s of statements) {
    taken += own(s).input ? own(s).input.split(' ').length : 0;
    if (taken > events) break;
    if (s.verb.display['en-US'] === 'answered' && s.result?.success !== undefined && !own(s).repeated) {
      ++counts[s.result.success ? 'right' : 'wrong'];
    }
  }
  return counts;
}

// ---------------------------------------------------------------------------------------------
// The platform's side

// Opens the platform's page in `tab` with the cmi data `cmi`, the lesson in its frame; the
// frame, once the player waits for the learner.
async function openSession(tab, cmi) {
  tab.problems = [];
  tab.removeAllListeners('pageerror');
  tab.on('pageerror', (e) => tab.problems.push(e.message));
  await tab.goto(at(`lms.html?cmi=${encodeURIComponent(JSON.stringify(cmi))}&sco=${encodeURIComponent(kLaunch)}`));
  const frame = tab.frame({url: /pkg\/index\.html/}) ?? (await tab.waitForEvent('frameattached'));
  await frame.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null, null,
    {timeout: kIdleTimeoutMs});
  await waitIdle(frame, -1);
  return frame;
}

// What the platform holds.
function platformData(tab) {
  return tab.evaluate(() => {
    // The platform's own view of the data, write-only elements too.
    const cmi = API.renderCMIToJSONObject().cmi ?? API.renderCMIToJSONObject();
    return {
      initialized: API.isInitialized() || API.isTerminated(),
      terminated: API.isTerminated(),
      status: cmi.core.lesson_status,
      score: cmi.core.score.raw,
      sessionTime: cmi.core.session_time,
      exit: cmi.core.exit,
      suspend: cmi.suspend_data,
    };
  });
}

// Ends the session as a learner closing the lesson does: the frame goes, and its page with it.
async function closeSession(tab) {
  await tab.evaluate(() => document.getElementById('sco').remove());
  await tab.waitForFunction(() => API.isTerminated(), null, {timeout: kIdleTimeoutMs});
  const data = await platformData(tab);
  // The platform's view of the session, for whoever reads the run.
  console.log(`  the platform holds: lesson_status ${data.status}, score.raw ${data.score || '(none)'}, ` +
    `session_time ${data.sessionTime}, exit '${data.exit}', suspend_data ${data.suspend.length} characters`);
  return data;
}

// The cmi data a platform gives the next session after `data`.
function nextSession(data) {
  return {core: {student_id: 'dana', student_name: kLearner, lesson_status: data.status, entry: 'resume',
    score: {raw: data.score}}, suspend_data: data.suspend};
}

// The resume point the suspend data holds.
async function pointOf(suspend) {
  expect(suspend.length > 0 && suspend.length <= kMostSuspendData,
    `the suspend data holds ${suspend.length} characters (1 to ${kMostSuspendData} expected)`);
  const text = await decodePoint(suspend);
  expect(text !== null, 'the suspend data cannot be read back');
  return JSON.parse(text);
}

// The learner record the page keeps for `learner` in the package's course, read from the
// browser's storage as the page keeps it (its database, store and index by owner), since the
// deploy folder holds the page's modules only as one bundle.
function storedRecord(frame, learner) {
  return frame.evaluate(async (who) => {
    const done = (r) => new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const database = await done(indexedDB.open('slate-progress'));
    const owner = database.transaction('lines', 'readonly').objectStore('lines').index('owner');
    const course = new URL('course/demo/', location.href).href;
    const lines = (await done(owner.getAll(IDBKeyRange.only([course, who])))).map((o) => o.line);
    database.close();
    return lines;
  }, learner);
}

async function expectScreenAfter(frame, events, what) {
  const difference = pixelDifference(await canvasPixels(frame), native(walk.slice(0, events)).screen);
  expect(difference === '', `${what}: ${difference}`);
}

// Sends arrow keys, which only move the pointer, until the suspend data says that the point kept
// was cut short.
async function overflow(tab, frame) {
  const arrows = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'];
  let seed = 7;
  for (let batch = 0; batch < 60; ++batch) {
    for (let i = 0; i < 150; ++i) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      // The high bits: the low ones of this generator repeat every few numbers.
      await tab.keyboard.press(arrows[(seed >>> 16) % 4]);
    }
    // A player asleep in a read has taken every key sent.
    await frame.waitForFunction(() => window.slatePage.status().waitingForInput, null, {timeout: kIdleTimeoutMs});
    // The page takes the record's new lines every second.
    await tab.waitForTimeout(1200);
    const suspend = await tab.evaluate(() => API.cmi.suspend_data);
    if (suspend && (await pointOf(suspend)).cutShort) return;
  }
  throw new Error('the suspend data never had to be cut short');
}

// ---------------------------------------------------------------------------------------------
// The checks

const browser = await launch();
const tab = browser.pages()[0] || (await browser.newPage());
const entryFour = entries.find((e) => e.entry === 4);

await check('the package holds what a SCORM 1.2 package must: its manifest names a SCO for each lesson', async () => {
  await tab.goto(at('lms.html'));
  const found = await tab.evaluate(async () => {
    const xml = new DOMParser().parseFromString(await (await fetch('pkg/imsmanifest.xml')).text(), 'application/xml');
    if (xml.querySelector('parsererror')) return {problem: xml.querySelector('parsererror').textContent};
    const cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
    const adl = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
    const all = (name, from = xml) => Array.from(from.getElementsByTagNameNS(cp, name));
    const manifest = xml.documentElement;
    const organizations = all('organizations')[0];
    const organization = all('organization').find((o) => o.getAttribute('identifier') === organizations?.getAttribute('default'));
    const resources = new Map(all('resource').map((r) => [r.getAttribute('identifier'), r]));
    const items = organization ? all('item', organization) : [];
    const scos = items.map((item) => resources.get(item.getAttribute('identifierref')));
    const files = all('file').map((f) => f.getAttribute('href'));
    const missing = [];
    for (const href of [...new Set([...files, ...scos.map((r) => r?.getAttribute('href'))])]) {
      if (href && !(await fetch(`pkg/${href}`, {method: 'HEAD'})).ok) missing.push(href);
    }
    return {
      root: manifest.localName === 'manifest' && manifest.namespaceURI === cp && !!manifest.getAttribute('identifier'),
      schema: all('schema')[0]?.textContent, version: all('schemaversion')[0]?.textContent,
      organization: !!organization && !!all('title', organization)[0]?.textContent,
      items: items.map((i) => ({id: !!i.getAttribute('identifier'), title: all('title', i)[0]?.textContent})),
      scos: scos.map((r) => r && r.getAttributeNS(adl, 'scormtype') === 'sco' && r.getAttribute('type') === 'webcontent'
        ? r.getAttribute('href') : null),
      missing,
    };
  });
  expect(!found.problem, `the manifest is no XML: ${found.problem}`);
  expect(found.root, 'no manifest element with an identifier in the IMS content packaging namespace');
  expect(found.schema === 'ADL SCORM' && found.version === '1.2', `schema ${found.schema} ${found.version}`);
  expect(found.organization, 'no default organisation with a title');
  expect(JSON.stringify(found.items) === JSON.stringify([{id: true, title: 'תוכן'}, {id: true, title: 'אותיות'}]),
    `the items are ${JSON.stringify(found.items)}`);
  expect(JSON.stringify(found.scos) === JSON.stringify([kSco, kSco.replace('DEMO', 'LETTERS')]),
    `the SCOs launch ${JSON.stringify(found.scos)}`);
  expect(found.missing.length === 0, `the manifest names files the package lacks: ${found.missing.join(', ')}`);
});

let session = null;

await check('a first session: initialised, incomplete, scored, timed, suspended where the learner left, finished', async () => {
  const frame = await openSession(tab, {core: {student_id: 'dana', student_name: kLearner}});
  const started = await platformData(tab);
  expect(started.initialized && !started.terminated && started.status === 'incomplete',
    `at the start the platform holds ${JSON.stringify(started)}`);
  const events = 25;
  for (const event of walk.slice(0, events)) await send(tab, event, {frame});
  await tab.waitForTimeout(1200);
  session = await closeSession(tab);
  const {right, wrong} = judged(events);
  expect(right + wrong > 0, 'the walkthrough judged nothing by then');
  expect(session.status === 'incomplete' && Number(session.score) === Math.round(100 * right / (right + wrong)),
    `status ${session.status}, score ${session.score} (${right} right, ${wrong} wrong)`);
  // The platform keeps the time as it takes it: hours of two to four digits.
  expect(/^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/.test(session.sessionTime) && /[1-9]/.test(session.sessionTime),
    `session time ${session.sessionTime}`);
  if (process.env.SLATE_DEBUG_POINT) writeFileSync(process.env.SLATE_DEBUG_POINT, await decodePoint(session.suspend));
  expect(session.exit === 'suspend', `exit '${session.exit}'`);
  const point = await pointOf(session.suspend);
  expect(point.lesson === 'DEMO.DEF' && !point.cutShort, `the point is ${JSON.stringify(point).slice(0, 80)}`);
  expect(eventsOf(point.input).length === events, `the point holds ${eventsOf(point.input).length} events`);
  expect(tab.problems.length === 0, tab.problems.join('; '));
});

await check('a second session resumes where the first left; input that will not fit is kept to the last entry that does', async () => {
  expect(session, 'no first session');
  const frame = await openSession(tab, nextSession(session));
  await expectScreenAfter(frame, 25, 'the resumed screen');
  for (const event of walk.slice(25, entryFour.events)) await send(tab, event, {frame});
  await overflow(tab, frame);
  session = await closeSession(tab);
  const point = await pointOf(session.suspend);
  expect(point.cutShort, 'the point is not said to be cut short');
  expect(JSON.stringify(eventsOf(point.input)) === JSON.stringify(eventsOf(entryFour.input)),
    `the point holds ${eventsOf(point.input).length} events, not the ${entryFour.events} before entry 4`);
  const {right, wrong} = judged(entryFour.events);
  expect(Number(session.score) === Math.round(100 * right / (right + wrong)) && session.status === 'incomplete',
    `status ${session.status}, score ${session.score}`);
});

await check('a third session resumes at the entry\'s start, says so in the record, and the lesson completes and passes', async () => {
  expect(session, 'no second session');
  const frame = await openSession(tab, nextSession(session));
  await expectScreenAfter(frame, entryFour.events, 'the screen resumed at entry 4');
  for (const event of walk.slice(entryFour.events, walk.length - 1)) await send(tab, event, {frame});
  await tab.waitForTimeout(1200);
  const record = (await storedRecord(frame, kLearner)).map((l) => JSON.parse(l));
  const resumed = record.filter((s) => s.verb.display['en-US'] === 'resumed');
  expect(resumed.length === 2 && !own(resumed[0]).cutShort && own(resumed[1]).cutShort === true,
    `the record's resumed lines: ${JSON.stringify(resumed.map((s) => own(s).cutShort ?? false))}`);
  session = await closeSession(tab);
  const {right, wrong} = judged(walk.length);
  const score = Math.round(100 * right / (right + wrong));
  expect(session.status === (score >= 50 ? 'passed' : 'failed') && Number(session.score) === score,
    `status ${session.status}, score ${session.score}, expected ${score}`);
  expect(session.suspend === '' && session.exit === '', `suspend '${session.suspend}', exit '${session.exit}'`);
});

await check('a lesson continued from each path entry of the walkthrough shows the screen playing up to it showed', async () => {
  for (const {entry, input, events} of entries) {
    const suspend = await encodePoint(JSON.stringify({lesson: 'DEMO.DEF', input}));
    const frame = await openSession(tab, {core: {student_name: kLearner, lesson_status: 'incomplete', entry: 'resume'},
      suspend_data: suspend});
    await expectScreenAfter(frame, events, `entry ${entry}`);
  }
});

await check('outside a platform the page plays as before and keeps the record in the browser\'s storage', async () => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(at(kLaunch));
  await waitIdle(page.mainFrame(), -1);
  expect(pixelDifference(await canvasPixels(page), native([]).screen) === '', 'the opening picture differs');
  for (const event of walk.slice(0, 10)) await send(page, event);
  await page.waitForTimeout(1200);
  const lines = await storedRecord(page.mainFrame(), 'learner');
  expect(lines.length > 2 && JSON.parse(lines[0]).verb.display['en-US'] === 'attempted',
    `the storage holds ${lines.length} lines`);
  expect(problems.length === 0, problems.join('; '));
  await page.close();
});

await check('the record exported and imported into another browser comes back whole, once', async () => {
  const page = await browser.newPage();
  await page.goto(at(kLaunch));
  await waitIdle(page.mainFrame(), -1);
  // The learner's progress lies under "More".
  if (!(await page.evaluate(() => document.getElementById('more').open))) await page.click('#more > summary');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Export progress')]);
  const exported = readFileSync(await download.path(), 'utf8');
  const kept = await storedRecord(page.mainFrame(), 'learner');
  expect(exported === kept.map((l) => `${l}\n`).join(''), 'the file is not the record the page keeps');
  await page.close();

  const other = await launch();
  try {
    const fresh = other.pages()[0] || (await other.newPage());
    await fresh.goto(at(kLaunch));
    await waitIdle(fresh.mainFrame(), -1);
    const file = path.join(scratch, 'dana.jsonl');
    writeFileSync(file, `${exported}not a record line\n`);
    for (const times of [1, 2]) {
      await fresh.setInputFiles('#progress input[type=file]', file);
      await fresh.waitForFunction((n) => /lines of dana\.jsonl added/.test(document.getElementById('status').textContent)
        && (n === 1 || /^0 lines/.test(document.getElementById('status').textContent)), times, {timeout: kIdleTimeoutMs});
    }
    const line = await fresh.evaluate(() => document.getElementById('status').textContent);
    expect(/left out: 1 that is no learner record's/.test(line), `the status line says '${line}'`);
    const imported = await storedRecord(fresh.mainFrame(), 'learner');
    const missing = exported.split('\n').filter(Boolean).filter((l) => !imported.includes(l));
    expect(missing.length === 0, `${missing.length} lines of the file are not kept`);
    expect(new Set(imported).size === imported.length, 'a line is kept twice');
  } finally {
    await other.close();
  }
});

// The class report's page as slate-report writes it for the fixture class (its golden copy,
// which the native tests hold slate-report's output against), right to left in Hebrew.
await check('the class report\'s page reads in chromium with no violation of axe-core\'s rules', async () => {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(root, 'tests', 'data', 'report', 'class.html')).href);
  const shown = await page.evaluate(() => ({dir: getComputedStyle(document.body).direction,
    tables: document.querySelectorAll('table').length}));
  expect(shown.dir === 'rtl', `the page runs ${shown.dir}`);
  expect(shown.tables > 0, 'the page shows no table');
  const violations = await axeViolations(page);
  expect(violations.length === 0, `axe-core: ${violations.join('; ')}`);
  await page.close();
});

await browser.close();
server.kill();
rmSync(scratch, {recursive: true, force: true});
process.exit(summary('progress'));
