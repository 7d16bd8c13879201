// The node build of the player against the native one: each case runs both headless on the
// same course and script, and their traces, messages, exit statuses and every PNG they write
// must be the same bytes.
// Usage: node tests/web/node-parity.mjs NATIVE_SLATE NODE_SLATE
import {spawnSync} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, truncateSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const [native, node] = process.argv.slice(2).map((p) => path.resolve(p));
if (!native || !node) {
  console.error('usage: node-parity.mjs NATIVE_SLATE NODE_SLATE');
  process.exit(64);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const demo = path.join(root, 'demo');
const demoScript = readFileSync(path.join(demo, 'DEMO.script'), 'utf8');

// The script's event lines (comments and blank lines left out).
function events(script) {
  return script.split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
}

// The script with a shot after every `every` events, so that the screens on the way are
// compared too, not only the last.
function withShots(script, every) {
  const out = [];
  events(script).forEach((line, i) => {
    out.push(line);
    if ((i + 1) % every === 0) out.push(`shot step-${String(i + 1).padStart(3, '0')}.png`);
  });
  return out.join('\n') + '\n';
}

// The first `count` events of a script: the run stops where the learner stopped.
function firstEvents(script, count) {
  return events(script).slice(0, count).join('\n') + '\n';
}

// The events of the script's part that begins with the comment line starting `heading`, to the
// next blank line.
function section(script, heading) {
  const lines = script.split('\n');
  const start = lines.findIndex((l) => l.startsWith(`# ${heading}`));
  const end = lines.findIndex((l, i) => i > start && l.trim() === '');
  return events(lines.slice(start, end < 0 ? undefined : end).join('\n')).join('\n') + '\n';
}

// The LETTERS lesson is the demo's matching exercise alone: past the opening and the credits,
// the demo walk's matching part, then the closing window.
const lettersScript = 'key ENTER\nkey ENTER\n' + section(demoScript, 'The matching exercise') + 'click 160 100\n';

// Prepares the course folder of a case: the demo course, changed by `edit` when given.
function demoCourse(edit) {
  return (dir) => {
    for (const name of readdirSync(demo)) {
      if (!name.startsWith('.') && name !== 'src') cpSync(path.join(demo, name), path.join(dir, name));
    }
    if (edit) edit(dir);
  };
}

function filesCourse(files) {
  return (dir) => {
    for (const [name, text] of Object.entries(files)) writeFileSync(path.join(dir, name), text);
  };
}

const kCases = [
  {name: 'the demo walkthrough with a shot every 8 events', course: demoCourse(), script: withShots(demoScript, 8),
    args: ['DEMO']},
  {name: 'the demo stopped in the data exercise', course: demoCourse(), script: firstEvents(demoScript, 14),
    args: ['DEMO']},
  {name: 'the demo stopped in the matching exercise, mid-drag', course: demoCourse(), script: firstEvents(demoScript, 21),
    args: ['DEMO']},
  {name: 'the demo in authoring mode', course: demoCourse(), script: withShots(demoScript, 16), args: ['N', 'DEMO']},
  {name: 'the demo without a mouse, by keys', course: demoCourse(), options: ['--no-mouse'],
    script: 'key ENTER\nkey ENTER\nkey DOWN\nkey DOWN\nkey LEFT\nkey ENTER\nkey RIGHT\nkey UP\nkey ENTER\nshot keys.png\n',
    args: ['DEMO']},
  {name: 'a course without its shared definitions file', course: demoCourse((d) => rmSync(path.join(d, 'QKEXP.DEF'))),
    script: 'key ENTER\nkey ENTER\n', args: ['DEMO']},
  {name: 'a lesson that is not there', course: demoCourse(), script: 'key ENTER\nkey ENTER\nclick 160 100\n',
    args: ['NOSUCH']},
  {name: 'truncated pictures and library', course: demoCourse((d) => {
    truncateSync(path.join(d, 'QKOPEN.SCR'), 700);
    truncateSync(path.join(d, 'QKMAIN.SCR'), 31);
    truncateSync(path.join(d, 'QKSHAPE.LIB'), 200);
  }), script: withShots(firstEvents(demoScript, 24), 6), args: ['DEMO']},
  {name: 'a bad script line', course: demoCourse(), script: 'key ENTER\nclick 400 10\n', args: ['DEMO']},
  {name: 'the LETTERS lesson with a shot every 4 events', course: demoCourse(), script: withShots(lettersScript, 4),
    args: ['LETTERS']},
  {name: 'no lesson named: the opening, the credits and the closing window, no chooser', course: demoCourse(),
    script: 'key ENTER\nkey ENTER\nshot closing.png\nclick 160 100\n', args: []},
  {name: 'authoring mode with no lesson named', course: demoCourse(), script: 'key ENTER\nkey ENTER\nclick 160 100\n',
    args: ['N']},
  {name: 'the chooser asked for: its screen, then LETTERS by its digit', course: demoCourse(), options: ['--choose'],
    script: 'shot chooser.png\nkey DOWN\nshot second.png\nkey 2\n' + withShots(lettersScript, 8), args: []},
  {name: 'the chooser picked by a click: DEMO past its opening', course: demoCourse(), options: ['--choose'],
    script: 'move 100 40\nclick 100 37\nkey ENTER\nkey ENTER\n', args: []},
  {name: 'the chooser of a course with no lessons, left with Esc', course: filesCourse({
    'QKEXP.DEF': '#FRA=1,0,0,319,199,0,0\n#WIN=0,CLOSE,1\n#END\n',
  }), options: ['--choose'], script: 'shot empty.png\nkey ESC\n', args: []},
  {name: 'window settings and a settings file with a bad line, headless', course: demoCourse(),
    options: ['--fit', '--scale', '2', '--aspect', '--mute', '--no-fullscreen', '--config', 'my.conf'],
    work: {'my.conf': 'scale = 4\nfit = yes\nzoom = 3\n'}, script: firstEvents(demoScript, 4), args: ['DEMO']},
  {name: 'the lessons of the course listed', course: demoCourse(), options: ['--list'], script: '', args: [],
    noTrace: true},
  // A course file plays as its folder does: the same trace and every PNG byte for byte.
  {name: 'the demo walkthrough from its course file', course: demoCourse(), courseFile: true,
    script: withShots(demoScript, 8), args: ['DEMO'], sameAs: 'the demo walkthrough with a shot every 8 events'},
  {name: 'a small course with a missing window and a long name', course: filesCourse({
    'QKEXP.DEF': '#FRA=1,0,0,319,199,0,0\n#WIN=0,CLOSE,1\n#END\n',
    'L1.DEF': '#PAT=SUMMERY,NOPE\n#WIN=0,NOPE,1\n#SHO=MISSING1\n#END\n',
  }), script: 'key ENTER\nkey ENTER\nclick 10 10\nclick 20 20\n', args: ['N', 'L1', 'A'.repeat(40)]},
];

// Runs one player on a fresh copy of the case's course, in a fresh working directory; returns
// what it wrote there.
function runPlayer(binary, c) {
  const top = mkdtempSync(path.join(tmpdir(), 'slate-parity-'));
  try {
    const course = path.join(top, 'course');
    const work = path.join(top, 'work');
    mkdirSync(course);
    mkdirSync(work);
    c.course(course);
    writeFileSync(path.join(work, 'input.script'), c.script);
    for (const [name, text] of Object.entries(c.work || {})) writeFileSync(path.join(work, name), text);
    // A course file is packed by the native build's slate-pack.
    if (c.courseFile) {
      const pack = spawnSync(path.join(path.dirname(native), 'slate-pack'), [course, path.join(top, 'course.slate')]);
      if (pack.status !== 0) throw new Error(`slate-pack failed: ${pack.stderr}`);
    }
    // The course is named from the working directory, so that messages naming it are the same.
    const args = ['--headless', '--dir', path.join('..', c.courseFile ? 'course.slate' : 'course'), '--script', 'input.script', '--trace', 'trace.txt', '--shot', 'end.png',
      ...(c.options || []), ...c.args];
    const run = spawnSync(binary, args, {cwd: work, encoding: 'buffer'});
    const files = {};
    for (const name of readdirSync(work).sort()) {
      if (name !== 'input.script' && !(name in (c.work || {}))) files[name] = readFileSync(path.join(work, name));
    }
    return {status: run.status, stdout: run.stdout, stderr: run.stderr, files};
  } finally {
    rmSync(top, {recursive: true, force: true});
  }
}

// The differences between two runs of case `c`, one line each.
function differences(c, a, b) {
  const out = [];
  if (a.status !== b.status) out.push(`exit status ${a.status} (native) and ${b.status} (node)`);
  if (!a.stdout.equals(b.stdout)) out.push('standard output differs');
  if (!a.stderr.equals(b.stderr)) out.push(`standard error differs:\n  native: ${a.stderr}\n  node:   ${b.stderr}`);
  const names = new Set([...Object.keys(a.files), ...Object.keys(b.files)]);
  for (const name of [...names].sort()) {
    if (!a.files[name]) out.push(`${name} written by node only`);
    else if (!b.files[name]) out.push(`${name} written by native only`);
    else if (!a.files[name].equals(b.files[name])) out.push(`${name} differs`);
  }
  if (!c.noTrace && (!a.files['trace.txt'] || a.files['trace.txt'].length === 0)) out.push('no trace was written');
  if (c.noTrace && a.stdout.length === 0) out.push('nothing was printed');
  return out;
}

if (!existsSync(native) || !existsSync(node)) {
  console.error(`node-parity: build first (${existsSync(native) ? node : native} is missing)`);
  process.exit(1);
}
let passed = 0;
let failed = 0;
const nativeRuns = new Map();
for (const c of kCases) {
  const a = runPlayer(native, c);
  const b = runPlayer(node, c);
  nativeRuns.set(c.name, a);
  const diff = differences(c, a, b);
  if (c.sameAs) diff.push(...differences(c, nativeRuns.get(c.sameAs), a).map((d) => `beside "${c.sameAs}": ${d}`));
  const pngs = Object.keys(a.files).filter((n) => n.endsWith('.png')).length;
  if (diff.length === 0) {
    passed++;
    const lines = (a.files['trace.txt'] || a.stdout).toString().split('\n').length - 1;
    console.log(`ok   ${c.name} (status ${a.status}, ${pngs} PNG, ${lines} ${a.files['trace.txt'] ? 'trace' : 'printed'} lines)`);
  } else {
    failed++;
    console.log(`FAIL ${c.name}\n  ${diff.join('\n  ')}`);
  }
}
console.log(`parity: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
