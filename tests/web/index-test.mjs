// The site slate-index makes, in a real browser: the index page and a course page pass axe-core's
// accessibility rules, the search and the filter work in the page, and a card's link plays its
// course in the web player as the native player plays it.
// Usage: node tests/web/index-test.mjs NATIVE_BUILD PLAYER_DIR   (the deploy folder make web writes)
import {spawn, spawnSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {axeViolations, launch} from './chromium.mjs';

const [nativeArg, webArg] = process.argv.slice(2);
if (!nativeArg || !webArg) {
  console.error('usage: index-test.mjs NATIVE_BUILD PLAYER_DIR');
  process.exit(64);
}
const native = path.resolve(nativeArg);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const demo = path.join(root, 'demo');
const kTimeoutMs = 15000;

// An archive of three courses: the demo as a folder and as a course file, and a damaged zip.
const scratch = mkdtempSync(path.join(tmpdir(), 'slate-index-test-'));
const archive = path.join(scratch, 'archive');
const site = path.join(scratch, 'site');
mkdirSync(path.join(archive, 'shelf'), {recursive: true});
cpSync(demo, path.join(archive, 'shelf', 'alef'), {recursive: true, filter: (src) => !path.basename(src).startsWith('.')});
const packed = spawnSync(path.join(native, 'slate-pack'), [demo, path.join(archive, 'beit.slate')]);
if (packed.status !== 0) throw new Error(`slate-pack failed: ${packed.stderr}`);
writeFileSync(path.join(archive, 'gimel.zip'), 'PK\x03\x04 cut short');
const indexed = spawnSync(path.join(native, 'slate-index'), ['--player', path.resolve(webArg), archive, site]);
if (indexed.status !== 0) throw new Error(`slate-index failed: ${indexed.stderr}`);

// The site served from 127.0.0.1, stopped by its process at the end.
const server = spawn('node', [path.join(root, 'scripts', 'serve-web.mjs'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise((resolve, reject) => {
  let said = '';
  server.stdout.on('data', (d) => {
    said += d;
    const line = said.split('\n').find((l) => l.startsWith('http'));
    if (line) resolve(line.trim());
  });
  server.on('exit', () => reject(new Error(`the server stopped: ${said}`)));
});

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}\n  ${String(e.stack || e).split('\n').slice(0, 3).join('\n  ')}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The native player's trace of a run of the lesson with no input, up to its end for want of it.
function nativeTrace(course, lesson) {
  const work = mkdtempSync(path.join(scratch, 'native-'));
  spawnSync(path.join(native, 'slate'), ['--headless', '--no-config', '--dir', course, '--trace', 'trace.txt', lesson], {cwd: work});
  const lines = readFileSync(path.join(work, 'trace.txt'), 'utf8').split('\n').filter(Boolean);
  return lines.slice(0, lines.indexOf('script-end'));
}

const context = await launch();
const page = context.pages()[0] || (await context.newPage());
const problems = [];
page.on('pageerror', (e) => problems.push(e.message));
page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });

// Waits until the player in the page waits for the learner.
async function waitForThePlayer() {
  await page.waitForFunction(() => {
    const s = window.slatePage && window.slatePage.status();
    return s && s.waitingForInput && s.inputWaits > 0;
  }, null, {timeout: kTimeoutMs});
}

try {
  await check('the index page passes axe-core and says how many courses it shows', async () => {
    await page.goto(new URL('index.html', url).href);
    const violations = await axeViolations(page);
    expect(violations.length === 0, violations.join('\n  '));
    const shown = await page.locator('#shown').textContent();
    expect(shown === 'מוצגות 3 מתוך 3 לומדות', `the count says '${shown}'`);
    expect(await page.locator('html').getAttribute('dir') === 'rtl', 'the page is not right to left');
  });

  await check('the search and the filter show only the cards that match, without a server', async () => {
    const visible = async () => page.locator('.card:not([hidden]) h2').allTextContents();
    await page.fill('#search', 'ALEF');
    let names = await visible();
    expect(names.join() === 'alef', `searching ALEF shows ${names.join()}`);
    await page.fill('#search', 'אותיות');
    names = await visible();
    expect(names.join() === 'beit.slate,alef', `searching a lesson's title shows ${names.join()}`);
    await page.fill('#search', '');
    await page.selectOption('#filter', 'broken');
    names = await visible();
    expect(names.join() === 'gimel.zip', `the broken filter shows ${names.join()}`);
    await page.selectOption('#filter', 'all');
  });

  await check('a card\'s link opens its course in the web player, at its lesson chooser', async () => {
    await page.goto(new URL('index.html', url).href);
    await page.locator('.card', {hasText: 'beit.slate'}).locator('a.play').click();
    await waitForThePlayer();
    expect(await page.title() === 'Slate - beit.slate - choose a lesson', `the title is '${await page.title()}'`);
    expect((await page.evaluate(() => window.slatePage.errors())).length === 0, 'the page shows an error');
  });

  await check('a course page passes axe-core and its lesson link plays the lesson as the native player does', async () => {
    await page.goto(new URL('index.html', url).href);
    await page.locator('.card', {hasText: 'alef'}).locator('a:not(.play)').click();
    await page.waitForLoadState();
    const violations = await axeViolations(page);
    expect(violations.length === 0, violations.join('\n  '));
    await page.locator('table a', {hasText: 'LETTERS'}).click();
    await waitForThePlayer();
    const trace = await page.evaluate(() => window.slatePage.trace());
    const expected = nativeTrace(path.join(archive, 'shelf', 'alef'), 'LETTERS');
    expect(trace.length > 0 && JSON.stringify(trace) === JSON.stringify(expected),
      `page trace ${JSON.stringify(trace)}, native ${JSON.stringify(expected)}`);
  });

  await check('the pages raise no script errors', async () => {
    expect(problems.length === 0, problems.join('; '));
  });
} finally {
  await context.close();
  server.kill();
  rmSync(scratch, {recursive: true, force: true});
}
const passed = results.filter(Boolean).length;
console.log(`index: ${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
