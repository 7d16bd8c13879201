// The page's reading of course file names (web/course.js), without a browser: which names the
// player can open and which are left out, and the one line that names what was left out.
// Usage: node tests/web/course-test.mjs
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const {isCourseFileName, printableName, skippedLine, usablePath} = await import(pathToFileURL(path.join(root, 'web/course.js')).href);

let passed = 0;
let failed = 0;

function check(what, actual, expected) {
  const ok = actual === expected;
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok ? '' : `: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`}`);
}

const deep = (levels) => Array.from({length: levels}, (_, i) => `d${i}`).join('/');

// A name as a folder gives it, and the path the player sees, or null when it is left out.
const kNames = [
  ['QKEXP.DEF', 'QKEXP.DEF'],
  ['pictures/QKOPEN.SCR', 'pictures/QKOPEN.SCR'],
  ['pictures\\QKOPEN.SCR', 'pictures/QKOPEN.SCR'],
  ['שלום.DEF', 'שלום.DEF'],
  ['.DS_Store', null],
  ['Thumbs.db', null],
  ['THUMBS.DB', null],
  ['desktop.ini', null],
  ['Icon\r', null],
  ['.git/config', null],
  ['lessons/.hidden/A.DEF', null],
  ['../QKEXP.DEF', null],
  ['/etc/passwd', null],
  ['a//b', null],
  ['tab\there', null],
  [`${deep(15)}/A.DEF`, `${deep(15)}/A.DEF`],
  [`${deep(16)}/A.DEF`, null],
  ['x'.repeat(256), null],
];
for (const [name, expected] of kNames) check(`${printableName(name)} is ${expected === null ? 'left out' : 'kept'}`, usablePath(name), expected);

check('no file left out is no line', skippedLine([]), null);
check('one file left out', skippedLine(['.DS_Store']), 'Left out 1 file the player cannot open: .DS_Store.');
check('control characters shown as escapes, the fourth name on counted',
  skippedLine(['.DS_Store', 'Icon\r', 'a\x01b', 'Thumbs.db', '.git/']),
  'Left out 5 files the player cannot open: .DS_Store, Icon\\r, a\\x01b and 2 more.');
const long = skippedLine(['y'.repeat(5000), 'z'.repeat(5000), 'w'.repeat(5000), ...Array(2000).fill('.x')]);
check('thousands of long names still make one short line', long.length < 200 && !long.includes('\n'), true);

// A course file is known by its name, in any letter case; an extension alone is no name.
for (const [name, expected] of [['demo.slate', true], ['DEMO.ZIP', true], ['shelf/demo.Zip', true], ['.zip', false],
  ['demo', false], ['DEMO.DEF', false]]) {
  check(`${name} is ${expected ? '' : 'not '}a course file`, isCourseFileName(name), expected);
}

console.log(`course: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
