// The page's words without a browser: the build's program that writes them from the catalogs
// (cmake/web/page_words.cpp), and the page's reading of the text stream's lines (web/seen.js).
// Usage: node tests/web/words-test.mjs WEB_BUILD
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const web = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const {readStream, runsOf} = await import(pathToFileURL(path.join(root, 'web/seen.js')).href);
const {format} = await import(pathToFileURL(path.join(root, 'web/lang.js')).href);

let passed = 0;
let failed = 0;

function check(what, actual, expected) {
  const ok = JSON.stringify(actual) === JSON.stringify(expected);
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok ? '' : `: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`}`);
}

// The page's words of a catalog written as a .po text: the program's JSON member for `code`.
function pageWords(code, po) {
  const dir = mkdtempSync(path.join(tmpdir(), 'slate-words-'));
  try {
    writeFileSync(path.join(dir, 'c.po'), po);
    execFileSync('msgfmt', ['--check-format', '-o', path.join(dir, 'c.mo'), path.join(dir, 'c.po')]);
    const run = spawnSync('node', ['--no-experimental-fetch', path.join(web, 'slate-page-words.js'), path.join(dir, 'out.json'),
      `${code}=${path.join(dir, 'c.mo')}`], {encoding: 'utf8'});
    if (run.status !== 0) return {status: run.status, error: run.stderr.trim()};
    return {status: 0, text: readFileSync(path.join(dir, 'out.json'), 'utf8')};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

const header = (plural) => `msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n"Plural-Forms: ${plural}\\n"\n\n`;

// A rule of three forms, as Russian's: the table holds the catalog's own form of every count.
const threeForms = pageWords('he', header('nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);') +
  'msgid "%d file"\nmsgid_plural "%d files"\nmsgstr[0] "A%d"\nmsgstr[1] "B%d"\nmsgstr[2] "C%d"\n\n' +
  'msgid "Same"\nmsgstr "Same"\n\nmsgid "a <b>"\nmsgstr "</script> \\"quoted\\""\n');
const words = JSON.parse(threeForms.text).he;
check('a language is written in its direction', words.dir, 'rtl');
check('the plural table gives each count its form', [1, 2, 5, 11, 21, 22, 111, 199].map((n) => words.plural[n]), ['0', '1', '2', '2', '0', '1', '2', '2']);
check('a plural message keeps its forms in order', words.words['%d file'], ['A%d', 'B%d', 'C%d']);
check('a message that is its own translation is left out', Object.hasOwn(words.words, 'Same'), false);
check('no text can end the page\'s script element', threeForms.text.includes('</script>') || threeForms.text.includes('<b>'), false);
check('a text keeps its quotes', words.words['a <b>'], '</script> "quoted"');
check('a language the player does not speak is refused',
  pageWords('xx', header('nplurals=2; plural=(n != 1);')).status, 1);

// The directives, as the player's messages fill them.
check('directives fill in order, by number, and %% is a percent sign',
  format('%s of %d, %2$d again, 100%%', ['one', 2]), 'one of 2, 2 again, 100%');

// The text stream of the demo's walk, as the page reads it.
const stream = readFileSync(path.join(root, 'tests/data/shell/DEMO.text'), 'utf8');
const {said, waits} = readStream(stream);
check('every wait of the stream is read', waits.length, stream.split('\n').filter((l) => l.startsWith('choices ')).length);
check('a wait holds its choices, a label with its blanks', waits.find((w) => w.name === 'D1MAINDATA').choices[0],
  {number: 1, x: 31, y: 79, mark: '', dir: 'ltr', label: 'ALEF   א'});
check('a marked choice has its mark', waits.filter((w) => w.name === 'Q10.3').at(-1).choices[0].mark, 'right');
check('a window without words is no announcement', said.some((s) => s.kind === 'window' && s.name === ''), false);
check('a window is read with its title and lines', said[0].title, {dir: 'rtl', text: 'תוכן'});
check('a mark is announced', said.find((s) => s.kind === 'mark'), {kind: 'mark', name: 'D1MAINDATA', number: 1, mark: 'right', dir: 'ltr', label: 'ALEF   א'});
check('an empty stream says nothing', readStream(''), {said: [], waits: [], any: false});

// Each run of words in its own language, the blanks between them with the run before.
check('a Hebrew word inside an English line is a run of its own', runsOf('CHAPTER 1: THE FIRST LETTERS - אותיות', 'ltr'),
  [{text: 'CHAPTER 1: THE FIRST LETTERS - ', lang: 'en'}, {text: 'אותיות', lang: 'he'}]);
check('digits and signs before the first letter go with it', runsOf('3. שלום!', 'rtl'), [{text: '3. שלום!', lang: 'he'}]);
check('a line of signs only is in the language of its direction', runsOf('- 1 -', 'rtl'), [{text: '- 1 -', lang: 'he'}]);

console.log(`words: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
