// The page in a real browser: chromium (headless, driven by playwright-core) loads the page
// from a local server and plays the demo course with real pointer, touch and key events; the
// canvas and the trace must be what the native player gives for the same input.
// Usage: node tests/web/browser-test.mjs URL NATIVE_SLATE SITE   (SITE: the folder URL serves)
//   SLATE_BROWSER_CHECKS=PATTERN runs only the checks whose names match it.
import {spawn, spawnSync} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {axeViolations, launch} from './chromium.mjs';
import {canvasPixels, check, expect, kIdleTimeoutMs, pagePoint, pixelDifference, send, status, summary,
  waitIdle} from './driver.mjs';
import {decodePng} from './png.mjs';
import {createHash} from 'node:crypto';
import {brotliCompressSync, gzipSync} from 'node:zlib';

const [url, nativeArg, siteArg] = process.argv.slice(2);
if (!url || !nativeArg || !siteArg) {
  console.error('usage: browser-test.mjs URL NATIVE_SLATE SITE');
  process.exit(64);
}
const native = path.resolve(nativeArg);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const demo = path.join(root, 'demo');

// The demo script's events, one line each.
const walk = readFileSync(path.join(demo, 'DEMO.script'), 'utf8').split('\n')
  .map((line) => line.replace(/#.*/, '').trim()).filter(Boolean);
// After these many events the screen is compared with the native player's: the book's
// menu, the data exercise after a hint, the matching exercise after a wrong pair.
const kCheckpoints = [2, 14, 25];

// ---------------------------------------------------------------------------------------------
// The native player's answers for the same input.

const scratch = mkdtempSync(path.join(tmpdir(), 'slate-browser-test-'));

// Runs the native player headless on a course (the demo) with `events`; its trace, last screen
// and text stream.
function nativeRun(events, args = ['DEMO'], course = demo) {
  const work = mkdtempSync(path.join(scratch, 'native-'));
  writeFileSync(path.join(work, 'input.script'), events.join('\n') + '\n');
  spawnSync(native, ['--headless', '--dir', course, '--script', 'input.script', '--trace', 'trace.txt', '--shot', 'end.png',
    '--text', 'text.txt', ...args], {cwd: work});
  const trace = readFileSync(path.join(work, 'trace.txt'), 'utf8').split('\n').filter(Boolean);
  const text = readFileSync(path.join(work, 'text.txt'), 'utf8').split('\n').filter(Boolean);
  return {trace, text, screen: decodePng(readFileSync(path.join(work, 'end.png')))};
}

// The trace of a run that stopped for want of input, as far as the page gets with it.
function untilScriptEnd(trace) {
  const end = trace.indexOf('script-end');
  return end < 0 ? trace : trace.slice(0, end);
}

// ---------------------------------------------------------------------------------------------
// Driving the page

async function openPage(context, query = '') {
  const page = context.pages()[0] || (await context.newPage());
  if (!page.problems) {
    page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  }
  page.problems = [];
  await page.goto(new URL(query, url).href);
  await page.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null, null,
    {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  return page;
}

// The teachers' and authors' controls lie under "More": it is opened for them.
async function openMore(page) {
  if (!(await page.evaluate(() => document.getElementById('more').open))) await page.click('#more > summary');
}

// Types `text` into the field `id` under "More", which closes again (Escape).
async function fillField(page, id, text) {
  await openMore(page);
  await page.fill(`#${id}`, text);
  await page.press(`#${id}`, 'Escape');
}

// Clicks the control `id`, under "More" or in the bar.
async function clickControl(page, id) {
  if (await page.evaluate((name) => document.getElementById(name).closest('#controls') !== null, id)) await openMore(page);
  await page.click(`#${id}`);
}

// A point on the chooser's second row (its rows start at y 30, 13 pixels apart): LETTERS in the
// demo course.
const kSecondRow = 'click 100 51';
// The player's help screen in the page (F1 on the screen), for the eye.
const kPageHelpGolden = path.join(root, 'tests/data/web/page-help-screen.png');

// Plays `folder` from this computer through Open folder… with the lessons field set to
// `lessons`, and waits until its run waits for input.
async function pickFolder(page, folder, lessons) {
  await fillField(page, 'lessons', lessons);
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.setInputFiles('#folder', folder);
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
}

// Sends the events, then holds the canvas and the trace against the native player's for the
// same events and arguments on the same course folder.
async function expectNative(page, events, args, course = demo) {
  for (const event of events) await send(page, event);
  await expectLikeReference(page, nativeRun(events, args, course));
}

// Holds the canvas and the trace against a native run's screen and trace.
async function expectLikeReference(page, reference) {
  const difference = pixelDifference(await canvasPixels(page), reference.screen);
  expect(difference === '', difference);
  expectSameTrace(await trace(page), untilScriptEnd(reference.trace));
}

// Runs `body` on the page opened with `query` in a browser with a touch screen.
async function withTouchPage(query, body) {
  const touch = await launch({hasTouch: true});
  try {
    await body(await openPage(touch, query), touch);
  } finally {
    await touch.close();
  }
}

// ---------------------------------------------------------------------------------------------
// The checks

function expectSameTrace(actual, expected) {
  const at = actual.findIndex((line, i) => line !== expected[i]);
  if (at < 0 && actual.length === expected.length) return;
  const i = at < 0 ? Math.min(actual.length, expected.length) : at;
  throw new Error(`the traces part at line ${i + 1}: page '${actual[i]}', native '${expected[i]}'`);
}

async function trace(page) {
  return page.evaluate(() => window.slatePage.trace());
}

// Passes when the page logged nothing and showed the learner only the lines `expected` (patterns,
// in order) tells of.
async function noProblems(page, expected = []) {
  const shown = await page.evaluate(() => window.slatePage.errors());
  const unexpected = shown.filter((e, i) => !(expected[i] && expected[i].test(e)));
  const all = page.problems.concat(unexpected.map((e) => `shown: ${e}`));
  expect(all.length === 0, all.join('; '));
  expect(shown.length >= expected.length, `shown ${shown.length} lines, expected ${expected.length}`);
}

// Records the loudest sample the speaker's analyser hears from now on.
async function listen(page) {
  await page.evaluate(() => {
    const speaker = window.slatePage.speaker;
    window.loudest = 0;
    clearInterval(window.listening);
    const samples = new Float32Array(2048);
    window.listening = setInterval(() => {
      if (!speaker.analyser) return;
      speaker.analyser.getFloatTimeDomainData(samples);
      for (const s of samples) window.loudest = Math.max(window.loudest, Math.abs(s));
    }, 5);
  });
}

const context = await launch();
let page;

await check('the bare page plays the demo course: the opening picture comes first', async () => {
  page = await openPage(context);
  const reference = nativeRun([]);
  expect(pixelDifference(await canvasPixels(page), reference.screen) === '', 'the opening picture differs from the native one');
  expectSameTrace(await trace(page), untilScriptEnd(reference.trace));
});

await check('on a slow link the opening picture and what is loading show before the player has arrived', async () => {
  const slow = await launch();
  try {
    const slowPage = slow.pages()[0] || (await slow.newPage());
    const cdp = await slow.newCDPSession(slowPage);
    await cdp.send('Network.enable');
    // 0.8 Mbit and 150 ms: the player takes seconds, its opening picture a few round trips.
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 100000,
      uploadThroughput: 100000});
    await slowPage.goto(url);
    await slowPage.waitForFunction(() => window.slatePage && window.slatePage.previewMs() !== null, null,
      {timeout: kIdleTimeoutMs});
    const early = await slowPage.evaluate(() => ({
      player: window.slatePage.firstFrameMs(),
      loading: document.getElementById('loading').hidden ? null : document.getElementById('loading-text').textContent,
    }));
    expect(early.player === null, 'the player had drawn before the page showed the picture');
    expect(/^Loading the player \d+%/.test(early.loading), `the loading line says '${early.loading}'`);
    const opening = nativeRun([]);
    const difference = pixelDifference(await canvasPixels(slowPage), opening.screen);
    expect(difference === '', `the picture shown is not the player's opening picture: ${difference}`);
    await waitIdle(slowPage, -1);
    expect(await slowPage.locator('#loading').isHidden(), 'the loading line stayed after the player came');
    await expectLikeReference(slowPage, opening);
  } finally {
    await slow.close();
  }
});

await check('keys work from the start: the canvas has the focus', async () => {
  expect(await page.evaluate(() => document.activeElement && document.activeElement.id === 'screen'),
    'the canvas does not have the focus');
});

await check('clicking through the demo gives the native screens at three points and the native trace', async () => {
  let sent = 0;
  for (const checkpoint of kCheckpoints) {
    for (; sent < checkpoint; ++sent) {
      if (sent === 2) await listen(page);
      await send(page, walk[sent]);
    }
    const reference = nativeRun(walk.slice(0, checkpoint));
    const difference = pixelDifference(await canvasPixels(page), reference.screen);
    expect(difference === '', `after ${checkpoint} events: ${difference}`);
    expectSameTrace(await trace(page), untilScriptEnd(reference.trace));
  }
  for (; sent < walk.length - 1; ++sent) await send(page, walk[sent]);
  // The last click ends the program: the player is not waiting afterwards.
  const p = await pagePoint(page, ...walk[sent].split(/\s+/).slice(1).map(Number));
  await page.mouse.click(p.x, p.y);
  await page.waitForFunction(() => window.slatePage.lastStatus() !== null, null, {timeout: kIdleTimeoutMs});
  expect(await page.evaluate(() => window.slatePage.lastStatus()) === 0, 'the run did not end with status 0');
  expectSameTrace(await trace(page), nativeRun(walk).trace);
});

await check('a click makes sound: the speaker\'s analyser hears a signal', async () => {
  const loudest = await page.evaluate(() => window.loudest);
  expect(loudest > 0.01, `the loudest sample was ${loudest}`);
});

await check('the page shows no errors', () => noProblems(page));

await check('the screen fills the stage at whole device pixels, goes to whole scales on demand, and fullscreen', async () => {
  // The stage's size, the canvas's shown size, and the screen's in pixels (the canvas's own).
  const size = () => page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const canvas = document.getElementById('screen');
    const shown = canvas.getBoundingClientRect();
    return {stageWidth: stage.width, stageHeight: stage.height, width: shown.width, height: shown.height,
      pixelsWide: canvas.width, pixelsHigh: canvas.height};
  });
  // The widest the screen can be on the stage, keeping its proportions.
  const widest = (s) => Math.min(s.stageWidth, s.stageHeight * s.pixelsWide / s.pixelsHigh);
  const fit = await size();
  expect(Math.abs(fit.width - widest(fit)) < 1, `fit: ${JSON.stringify(fit)}`);
  await clickControl(page, 'fit');
  const whole = await size();
  expect(whole.width % whole.pixelsWide === 0 && whole.height === whole.width * whole.pixelsHigh / whole.pixelsWide &&
    whole.width + whole.pixelsWide > widest(whole), `whole scale: ${JSON.stringify(whole)}`);
  await clickControl(page, 'fit');
  expect((await size()).width === fit.width, 'the fit did not come back');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage');
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement);
});

await check('the trace is shown on demand', async () => {
  expect(await page.locator('#trace-box').isHidden(), 'the trace is shown before it is asked for');
  await clickControl(page, 'trace');
  const shown = await page.locator('#trace-lines').textContent();
  expect(shown.split('\n').includes('lesson DEMO.DEF') && shown.split('\n').includes('exit 0'),
    `the trace box shows '${shown.slice(0, 80)}'`);
});

await check('the end of the course says so and offers to play it again or open another', async () => {
  const notice = await page.evaluate(() => window.slatePage.notice());
  expect(notice === 'The course has ended.', `the notice says '${notice}'`);
  const buttons = await page.locator('#notice button').allTextContents();
  expect(buttons.join('|') === 'Play again|Open another…', `the notice offers ${buttons.join(', ')}`);
  // The dead closing screen takes no click: the notice lies over it.
  const p = await pagePoint(page, 160, 100);
  expect(await page.evaluate(({x, y}) => document.elementFromPoint(x, y).closest('#notice') !== null, p),
    'a click on the closing screen reaches the canvas');
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.click('#notice button:text("Play again")');
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  expect(await page.evaluate(() => window.slatePage.notice()) === null, 'the notice stayed');
  await expectNative(page, walk.slice(0, 2), ['DEMO']);
});

await check('with a mouse, the arrow keys move the pointer and show the cross where Enter will pick', async () => {
  page = await openPage(context);
  const keys = ['key ENTER', 'key ENTER', 'key DOWN', 'key DOWN', 'key RIGHT'];
  await expectNative(page, keys, ['DEMO']);
  const cursor = () => page.evaluate(() => document.getElementById('screen').style.cursor);
  expect(await cursor() === 'none', `the page's own pointer shows over the cross (cursor '${await cursor()}')`);
  // The mouse moved takes the cross away and shows its own pointer again.
  const before = (await status(page)).inputWaits;
  const p = await pagePoint(page, 40, 30);
  await page.mouse.move(p.x, p.y);
  await waitIdle(page, before);
  await expectLikeReference(page, nativeRun([...keys, 'move 40 30']));
  expect(await cursor() === 'default', `the mouse's pointer did not come back (cursor '${await cursor()}')`);
  await noProblems(page);
});

await check('the screen shows where the keyboard\'s focus is', async () => {
  page = await openPage(context);
  const outline = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return document.activeElement === canvas ? getComputedStyle(canvas).outlineStyle : 'not focused';
  });
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  expect(await outline() === 'solid', `the focused screen's outline is '${await outline()}'`);
  const p = await pagePoint(page, 5, 5);
  await page.mouse.click(p.x, p.y);
  expect(await outline() === 'none', `a click on the screen leaves an outline '${await outline()}'`);
});

await check('Ctrl+M mutes, Alt+Enter goes fullscreen and F12 saves the screen, as in a window', async () => {
  page = await openPage(context);
  const muted = () => page.evaluate(() => [window.slatePage.speaker.muted, document.getElementById('mute').getAttribute('aria-pressed')]);
  await page.keyboard.press('Control+m');
  expect(JSON.stringify(await muted()) === '[true,"true"]', `after Ctrl+M: ${JSON.stringify(await muted())}`);
  await page.keyboard.press('Control+m');
  expect(JSON.stringify(await muted()) === '[false,"false"]', `after Ctrl+M again: ${JSON.stringify(await muted())}`);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage', null,
    {timeout: kIdleTimeoutMs});
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => !document.fullscreenElement, null, {timeout: kIdleTimeoutMs});
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('F12')]);
  expect(/^slate-\d{8}-\d{6}\.png$/.test(download.suggestedFilename()), `F12 saved ${download.suggestedFilename()}`);
  // None of them reached the lesson, which waits at its opening picture.
  expectSameTrace(await trace(page), untilScriptEnd(nativeRun([]).trace));
  await noProblems(page);
});

await check('the page is served from a folder of its own: no build file can be had', async () => {
  const answers = await page.evaluate(async () => {
    const names = ['CMakeCache.txt', 'libslate_core.a', 'slate-node.js', 'build.ninja', 'Makefile'];
    return Promise.all(names.map(async (name) => `${name} ${(await fetch(name)).status}`));
  });
  expect(answers.every((a) => a.endsWith(' 404')), answers.join(', '));
});

await check('the screenshot button downloads a PNG of the screen', async () => {
  const [download] = await Promise.all([page.waitForEvent('download'), clickControl(page, 'shot')]);
  expect(/^slate-\d{8}-\d{6}\.png$/.test(download.suggestedFilename()), `named ${download.suggestedFilename()}`);
  const saved = decodePng(readFileSync(await download.path()));
  const difference = pixelDifference(await canvasPixels(page), saved);
  expect(difference === '', `the PNG is not the screen: ${difference}`);
});

await check('the screenshot is named by the local time, as the desktop player names its shots', async () => {
  const abroad = await launch({timezoneId: 'Asia/Jerusalem'});
  try {
    const shotPage = await openPage(abroad);
    // The page's own local time, in the name's form.
    const stamp = () => shotPage.evaluate(() => {
      const d = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
    });
    const before = await stamp();
    const [download] = await Promise.all([shotPage.waitForEvent('download'), clickControl(shotPage, 'shot')]);
    const after = await stamp();
    const named = download.suggestedFilename().replace(/^slate-|\.png$/g, '');
    expect(before <= named && named <= after, `named ${download.suggestedFilename()} between ${before} and ${after}`);
  } finally {
    await abroad.close();
  }
});

await check('once loaded, the page plays the demo offline', async () => {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // The worker has cached the page and the course when its cache holds the course's files.
    for (let i = 0; i < 200 && !(await caches.match('courses/demo/QKOPEN.SCR')); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  });
  // A visit with the worker in place takes every file from its cache: only the browser's check
  // of the worker itself reaches the server.
  const fromServer = [];
  const record = (response) => { if (!response.fromServiceWorker()) fromServer.push(new URL(response.url()).pathname); };
  page.on('response', record);
  await openPage(context);
  page.off('response', record);
  expect(fromServer.length === 0, `from the server: ${fromServer.join(' ')}`);
  await context.setOffline(true);
  try {
    const offline = await openPage(context);
    expect((await trace(offline))[0] === 'picture QKOPEN.SCR', 'the opening picture did not come');
    await noProblems(offline);
  } finally {
    await context.setOffline(false);
  }
});

await check('a new build\'s worker fetches only the files that changed, and serves them once the old page is gone', async () => {
  // A site of its own, served with a log of what is asked for.
  const site = path.join(scratch, 'site');
  cpSync(path.resolve(siteArg), site, {recursive: true});
  const server = spawn('node', [path.join(root, 'scripts/serve-web.mjs'), '--log', site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const asked = [];
  const address = await new Promise((resolve) => {
    let first = true;
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      for (const line of text.split('\n').filter(Boolean)) {
        if (first) resolve(line);
        else asked.push(JSON.parse(line.split(' ')[1]));
        first = false;
      }
    });
  });
  const browser = await launch();
  try {
    const visit = browser.pages()[0] || (await browser.newPage());
    await visit.goto(address);
    await visit.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: kIdleTimeoutMs});
    // The next build changes one file of the demo: its bytes, their copies, the worker's list.
    const changed = path.join(site, 'courses', 'demo', 'COMMON.DEF');
    const before = readFileSync(changed);
    const after = Buffer.concat([before, Buffer.from('; the next build\n')]);
    writeFileSync(changed, after);
    writeFileSync(`${changed}.br`, brotliCompressSync(after));
    writeFileSync(`${changed}.gz`, gzipSync(after));
    const hash = (bytes) => createHash('sha256').update(bytes).digest('hex');
    const worker = path.join(site, 'sw.js');
    const text = readFileSync(worker, 'utf8').replace(hash(before), hash(after)).replace(/version:\s*(['"])([0-9a-f]+)\1/, "version:'next'");
    writeFileSync(worker, text);
    writeFileSync(`${worker}.br`, brotliCompressSync(text));
    writeFileSync(`${worker}.gz`, gzipSync(text));
    asked.length = 0;
    await visit.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const installing = registration.installing || registration.waiting;
      if (installing && installing.state !== 'installed') {
        await new Promise((resolve) => installing.addEventListener('statechange', () => installing.state === 'installed' && resolve()));
      }
    });
    expect(JSON.stringify(asked.sort()) === JSON.stringify(['/courses/demo/COMMON.DEF', '/sw.js']),
      `the new worker asked for ${asked.join(' ')}`);
    // The open page keeps the old version; once it is gone, a new one has the new file.
    const old = await visit.evaluate(async () => (await fetch('courses/demo/COMMON.DEF')).text());
    expect(!old.includes('the next build'), 'the open page was given the next build\'s file');
    await visit.goto('about:blank');
    const next = await browser.newPage();
    await next.goto(address);
    const now = await next.evaluate(async () => (await fetch('courses/demo/COMMON.DEF')).text());
    expect(now.includes('the next build'), 'a new page still has the old file');
  } finally {
    await browser.close();
    server.kill();
  }
});

await check('the URL names the lessons: authoring mode shows the lesson\'s name on the screens', async () => {
  page = await openPage(context, '?lessons=N+DEMO');
  const events = walk.slice(0, 8);
  for (const event of events) await send(page, event);
  const reference = nativeRun(events, ['N', 'DEMO']);
  await expectLikeReference(page, reference);
  await noProblems(page);
});

await check('a script named in the URL plays the course by itself, as headless', async () => {
  await page.goto(new URL('?script=DEMO.script', url).href);
  await page.waitForFunction(() => window.slatePage && window.slatePage.lastStatus() !== null, null,
    {timeout: 4 * kIdleTimeoutMs});
  expect(await page.evaluate(() => window.slatePage.lastStatus()) === 0, 'the run did not end with status 0');
  expectSameTrace(await trace(page), nativeRun(walk).trace);
  await noProblems(page);
  // The URL's options hold for every run of the page: the next checks start from the bare page.
  page = await openPage(context);
});

await check('a picked folder plays its own lesson', async () => {
  const folder = path.join(scratch, 'MYCOURSE');
  cpSync(demo, folder, {recursive: true, filter: (src) => !src.includes(`${path.sep}src`)});
  renameSync(path.join(folder, 'DEMO.DEF'), path.join(folder, 'OTHER.DEF'));
  await fillField(page, 'lessons', 'OTHER');
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.setInputFiles('#folder', folder);
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  for (const event of walk.slice(0, 3)) await send(page, event);
  const lines = await trace(page);
  expect(lines.includes('lesson OTHER.DEF'), `the picked lesson did not load: ${lines.slice(0, 6).join(' | ')}`);
  expect(lines.includes('window AB2A'), 'the picked course did not answer the click');
  // Play, with no course named, plays the picked folder again.
  const again = await page.evaluate(() => window.slatePage.runs());
  await clickControl(page, 'play');
  await page.waitForFunction((before) => window.slatePage.runs() > before, again, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  for (const event of walk.slice(0, 2)) await send(page, event);
  expect((await trace(page)).includes('lesson OTHER.DEF'), 'Play did not play the picked folder again');
  await noProblems(page);
});

await check('files dropped on the page play', async () => {
  await fillField(page, 'lessons', 'DEMO');
  const runs = await page.evaluate(() => window.slatePage.runs());
  // A drop as a file manager makes it: the course's files, fetched here, in a DataTransfer.
  await page.evaluate(async () => {
    const names = (await (await fetch('courses/demo/files.txt')).text()).split('\n').filter(Boolean);
    const transfer = new DataTransfer();
    for (const name of names) {
      transfer.items.add(new File([await (await fetch(`courses/demo/${name}`)).arrayBuffer()], name));
    }
    window.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, cancelable: true}));
  });
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  const events = walk.slice(0, 3);
  for (const event of events) await send(page, event);
  expectSameTrace(await trace(page), untilScriptEnd(nativeRun(events).trace));
  await noProblems(page);
});

await check('text dragged onto the page leaves the lesson playing', async () => {
  const runs = await page.evaluate(() => window.slatePage.runs());
  // A word or a link dragged across the page, as a learner selecting text may do by mistake.
  const overlay = await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', 'alef');
    window.dispatchEvent(new DragEvent('dragenter', {dataTransfer: transfer, cancelable: true}));
    const shown = !document.getElementById('drop').hidden;
    window.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, cancelable: true}));
    return shown;
  });
  expect(!overlay, 'the page offered to play the dragged text');
  await page.waitForTimeout(300);
  expect(await page.evaluate(() => window.slatePage.runs()) === runs, 'the dropped text stopped the lesson');
  // The lesson still takes its clicks.
  await send(page, walk[3]);
  expectSameTrace(await trace(page), untilScriptEnd(nativeRun(walk.slice(0, 4)).trace));
  await noProblems(page);
});

await check('a click beside the screen leaves the keys with the lesson', async () => {
  // At whole scales the stage has room beside the screen.
  page = await openPage(context, '?fit=whole');
  const box = await page.locator('#stage').boundingBox();
  const screen = await page.locator('#screen').boundingBox();
  expect(screen.x - box.x >= 4, `the screen fills the stage: ${JSON.stringify({box, screen})}`);
  await page.mouse.click(box.x + 2, box.y + box.height / 2);
  await send(page, 'key ENTER');
  expectSameTrace(await trace(page), untilScriptEnd(nativeRun(['key ENTER']).trace));
  await noProblems(page);
});

await check('the keyboard reaches every control, Open folder included, which asks for the folder picker', async () => {
  page = await openPage(context);
  const reached = [];
  const tab = async (times) => {
    for (let i = 0; i < times; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.parentElement.id));
    }
  };
  await tab(10);
  // "More" opens by the keyboard too, and its controls come next.
  await page.focus('#more > summary');
  await page.keyboard.press('Enter');
  await tab(12);
  for (const id of ['open-folder', 'mute', 'fullscreen', 'help', 'language', 'more', 'course', 'lessons', 'play',
    'open-file', 'fit', 'shot', 'text-view', 'trace']) {
    expect(reached.includes(id), `Tab never reached #${id}: ${reached.join(' ')}`);
  }
  await page.focus('#trace');
  await page.keyboard.press('Escape');
  expect(!(await page.evaluate(() => document.getElementById('more').open)), 'Escape left "More" open');
  // The picker itself is the browser's: the test sees the page ask for it (the folder input's
  // click) and keeps it closed, so that no dialog depends on the browser's timing.
  await page.evaluate(() => {
    window.pickerAsked = 0;
    document.getElementById('folder').addEventListener('click', (e) => {
      ++window.pickerAsked;
      e.preventDefault();
    });
  });
  await page.focus('#open-folder');
  await page.keyboard.press('Enter');
  const asked = await page.evaluate(() => window.pickerAsked);
  expect(asked === 1, `Enter on Open folder asked for the folder picker ${asked} times`);
  await noProblems(page);
});

await check('a modal window under 63 nested windows waits for its click as natively', async () => {
  const folder = path.join(scratch, 'DEEP');
  mkdirSync(folder);
  cpSync(path.join(demo, '5x5.fon'), path.join(folder, '5x5.fon'));
  const lines = ['#FRA=1,0,0,319,199,0,0', '#FRA=2,10,10,300,190,1,1', '#WIN=0,CLOSE,2', ' #SHO=D1', '#END'];
  for (let i = 1; i < 63; ++i) lines.push(`#WIN=0,D${i},2`, `LEVEL ${i}`, ` #SHO=D${i + 1}`, '#END');
  lines.push('#WIN=0,D63,2,20', 'THE DEEPEST', '#END');
  writeFileSync(path.join(folder, 'QKEXP.DEF'), lines.join('\n') + '\n');
  await fillField(page, 'lessons', 'NONE');
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.setInputFiles('#folder', folder);
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  const events = ['key ENTER', 'key ENTER'];
  for (const event of events) await send(page, event);
  const reference = nativeRun(events, ['NONE'], folder);
  await expectLikeReference(page, reference);
  // The lesson named is not there: the page says so in the one line the native player writes.
  await noProblems(page, [/^NONE\.def: no such lesson file in the course directory \S*DEEP$/]);
});

// The matching exercise's first pick: the walk up to it, and alef dragged onto its name, which
// a script gives as two clicks.
const kBeforeTheDrag = walk.slice(0, 18);
const kDrag = {from: [80, 88], to: [235, 132]};
const kDragAsClicks = [`click ${kDrag.from.join(' ')}`, `click ${kDrag.to.join(' ')}`];

// Drags with the pointer (`input` 'mouse') or a finger ('touch') from screen pixel `from` to
// `to`, letting the player take each part: the press, the way, the release.
async function drag(page, input, from, to) {
  const a = await pagePoint(page, ...from);
  const b = await pagePoint(page, ...to);
  const cdp = input === 'touch' ? await page.context().newCDPSession(page) : null;
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y}] : []});
  let before = (await status(page)).inputWaits;
  if (cdp) {
    await touch('touchStart', a);
  } else {
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
  }
  await waitIdle(page, before);
  for (let step = 1; step <= 4; ++step) {
    const p = {x: a.x + (b.x - a.x) * step / 4, y: a.y + (b.y - a.y) * step / 4};
    before = (await status(page)).inputWaits;
    await (cdp ? touch('touchMove', p) : page.mouse.move(p.x, p.y));
    await waitIdle(page, before);
  }
  before = (await status(page)).inputWaits;
  await (cdp ? touch('touchEnd') : page.mouse.up());
  await waitIdle(page, before);
}

await check('a picture dragged and let go away from its press drops there, as two clicks do', async () => {
  page = await openPage(context);
  for (const event of kBeforeTheDrag) await send(page, event);
  await drag(page, 'mouse', kDrag.from, kDrag.to);
  const reference = nativeRun([...kBeforeTheDrag, ...kDragAsClicks]);
  await expectLikeReference(page, reference);
  await noProblems(page);
});

await check('a picked folder with one lesson and none named plays that lesson', async () => {
  const folder = path.join(scratch, 'ONE');
  cpSync(demo, folder, {recursive: true, filter: (src) => !src.includes(`${path.sep}src`)});
  rmSync(path.join(folder, 'LETTERS.DEF'));
  await pickFolder(page, folder, '');
  await expectNative(page, walk.slice(0, 3), ['DEMO'], folder);
  expect(await page.title() === 'Slate - ONE - DEMO.DEF', `the title is '${await page.title()}'`);
  await noProblems(page);
});

await check('a picked folder that is not a course is one clear line, and the lesson plays on', async () => {
  const folder = path.join(scratch, 'NOTES');
  mkdirSync(folder);
  writeFileSync(path.join(folder, 'DEMO.DEF'), '#PAT=INTRO,ABMENU\n');
  await fillField(page, 'lessons', '');
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.setInputFiles('#folder', folder);
  await page.waitForFunction(() => document.getElementById('status').classList.contains('error'), null,
    {timeout: kIdleTimeoutMs});
  const text = await page.locator('#status').textContent();
  expect(text === 'the chosen folder is not a course folder (it holds no QKEXP.DEF)', `the line was '${text}'`);
  expect(page.problems.length === 0, page.problems.join('; '));
  expect(await page.evaluate(() => window.slatePage.runs()) === runs, 'the refused folder stopped the lesson');
  // ONE, picked before, still takes its clicks; Play plays ONE again, not the refused folder.
  await send(page, walk[3]);
  await expectLikeReference(page, nativeRun(walk.slice(0, 4), ['DEMO'], path.join(scratch, 'ONE')));
  await clickControl(page, 'play');
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  await expectNative(page, walk.slice(0, 2), ['DEMO'], path.join(scratch, 'ONE'));
  expect(await page.title() === 'Slate - ONE - DEMO.DEF', `Play played '${await page.title()}'`);
});

await check('files the player cannot open are left out and named in one short line; the rest plays', async () => {
  const folder = path.join(scratch, 'JUNK');
  mkdirSync(folder);
  for (const name of readdirSync(demo).filter((n) => !n.startsWith('.') && n !== 'src')) cpSync(path.join(demo, name), path.join(folder, name));
  writeFileSync(path.join(folder, '.DS_Store'), 'x');
  writeFileSync(path.join(folder, 'Thumbs.db'), 'x');
  writeFileSync(path.join(folder, 'Icon\r'), '');
  mkdirSync(path.join(folder, '.git'));
  writeFileSync(path.join(folder, '.git', 'config'), 'x');
  const deep = path.join(folder, ...Array.from({length: 17}, (_, i) => `d${i}`));
  mkdirSync(deep, {recursive: true});
  writeFileSync(path.join(deep, 'DEEP.DEF'), 'x');
  await pickFolder(page, folder, 'DEMO');
  const line = await page.locator('#status').textContent();
  expect(/^Left out 5 files the player cannot open: .+ and 2 more\.$/.test(line) && line.length < 200,
    `the line was '${line}'`);
  await expectNative(page, walk.slice(0, 3), ['DEMO']);
  // The one problem shown on this page so far is the folder refused before.
  await noProblems(page, [/is not a course folder/]);
});

await check('a picked course file plays as its folder does, and a damaged one is one clear line', async () => {
  const packed = path.join(scratch, 'demo.slate');
  const pack = spawnSync(path.join(path.dirname(native), 'slate-pack'), [demo, packed]);
  expect(pack.status === 0, `slate-pack failed: ${pack.stderr}`);
  page = await openPage(context);
  await fillField(page, 'lessons', 'DEMO');
  const runs = await page.evaluate(() => window.slatePage.runs());
  await page.setInputFiles('#course-file', packed);
  await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(page, -1);
  await expectNative(page, walk.slice(0, 3), ['DEMO']);
  expect(await page.title() === 'Slate - demo.slate - DEMO.DEF', `the title is '${await page.title()}'`);
  await noProblems(page);

  const damaged = path.join(scratch, 'damaged.zip');
  writeFileSync(damaged, readFileSync(packed).subarray(0, 1000));
  await page.setInputFiles('#course-file', damaged);
  await page.waitForFunction(() => document.getElementById('status').classList.contains('error'), null,
    {timeout: kIdleTimeoutMs});
  const text = await page.locator('#status').textContent();
  expect(text === '/courses/damaged.zip: is not a zip archive, or is cut short', `the line was '${text}'`);
});

// The page keeps each learner's record and its chooser marks the lessons and offers to continue
// one left midway; the native player these checks are held against keeps none, so each run is a
// new learner's (the page reads the learner's name at each run).
let learners = 0;
async function newLearner(tab) {
  if (!tab.url().startsWith(url)) await tab.goto(url);
  await tab.evaluate((name) => localStorage.setItem('slate-learner', name), `chooser-${++learners}`);
}

await check('a course named without lessons shows the player\'s lesson chooser, which a click answers', async () => {
  await newLearner(context.pages()[0]);
  page = await openPage(context, '?course=courses/demo/');
  await expectNative(page, [], ['--choose']);
  await expectNative(page, [kSecondRow, 'key ENTER', 'key ENTER'], ['--choose']);
  expect((await trace(page)).includes('lesson LETTERS.DEF'), 'the chosen lesson did not load');
  await noProblems(page);
});

await check('the chooser answers the arrows and Enter, and a digit', async () => {
  for (const keys of [['key DOWN', 'key ENTER'], ['key 2']]) {
    const runs = await page.evaluate(() => window.slatePage.runs());
    // Play with the same fields: the course again, no lessons named.
    await newLearner(page);
    await clickControl(page, 'play');
    await page.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
    await waitIdle(page, -1);
    await expectNative(page, [...keys, 'key ENTER', 'key ENTER'], ['--choose']);
    expect((await trace(page)).includes('lesson LETTERS.DEF'), `${keys.join(', ')}: the chosen lesson did not load`);
  }
  await noProblems(page);
  await page.evaluate(() => localStorage.removeItem('slate-learner'));
  page = await openPage(context);
});

await check('F1, Backspace and the blank on the screen are the player\'s; a control of the page keeps its own', async () => {
  await newLearner(context.pages()[0]);
  page = await openPage(context, '?course=courses/demo/');
  // On the screen: the chooser takes the blank and Backspace as the native one does, and F1 is its
  // help screen.
  const keys = ['key SPACE', 'key BACKSPACE', 'key F1'];
  for (const event of keys) await send(page, event);
  expectSameTrace(await trace(page), untilScriptEnd(nativeRun(keys, ['--choose']).trace));
  expect(!(await page.locator('#help-dialog').isVisible()), 'F1 on the screen showed the page\'s help');
  // The player's help as the page shows it: its screenshots go among the downloads.
  const shown = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  expectGolden(Buffer.from(shown.split(',')[1], 'base64'), kPageHelpGolden);
  const help = await canvasPixels(page);
  // Off the screen the keys are the page's: on a focused button the blank presses it and F1 is the
  // page's help; in a text field Backspace and the blank edit it.
  await page.focus('#help');
  await page.keyboard.press('Space');
  expect(await page.locator('#help-dialog').isVisible(), 'the blank did not press the focused help button');
  await page.keyboard.press('Escape');
  await page.focus('#help');
  await page.keyboard.press('F1');
  expect(await page.locator('#help-dialog').isVisible(), 'F1 off the screen did not show the page\'s help');
  await page.keyboard.press('Escape');
  await openMore(page);
  await page.fill('#lessons', 'AB');
  await page.press('#lessons', 'Backspace');
  await page.press('#lessons', 'Space');
  const typed = await page.inputValue('#lessons');
  expect(typed === 'A ', `the lessons field holds '${typed}'`);
  await page.fill('#lessons', '');
  await page.press('#lessons', 'Escape');
  // Any key the player took would have ended its help screen.
  const still = pixelDifference(await canvasPixels(page), help);
  expect(still === '', `a key pressed on the page's controls reached the player: ${still}`);
  // Back on the screen, Escape leaves the help as in the window.
  await page.focus('#screen');
  await send(page, 'key ESC');
  await expectLikeReference(page, nativeRun([...keys, 'key ESC'], ['--choose']));
  await noProblems(page);
  await page.evaluate(() => localStorage.removeItem('slate-learner'));
  page = await openPage(context);
});

await check('a course folder that is not there is one clear line, and a clear screen says what to do', async () => {
  const bad = context.pages()[0];
  bad.problems = [];
  await bad.goto(new URL('?course=no-such-course/', url).href);
  await bad.waitForFunction(() => document.getElementById('status').classList.contains('error'), null,
    {timeout: kIdleTimeoutMs});
  const text = await bad.locator('#status').textContent();
  expect(/no-such-course\/files\.txt \(HTTP 404\)/.test(text) && !text.includes('\n'), `the line was '${text}'`);
  const notice = await bad.evaluate(() => window.slatePage.notice());
  expect(/^This course cannot be played: .*no-such-course.*Open another course, or play the demo\.$/.test(notice),
    `the notice says '${notice}'`);
  const shown = await canvasPixels(bad);
  expect(shown.rgba.every((v, i) => (i % 4 === 3 ? v === 255 : v === 0)), 'the screen is not clear');
  const runs = await bad.evaluate(() => window.slatePage.runs());
  await bad.click('#notice button:text("Play the demo")');
  await bad.waitForFunction((before) => window.slatePage.runs() > before, runs, {timeout: kIdleTimeoutMs});
  await waitIdle(bad, -1);
  expect(await bad.evaluate(() => window.slatePage.notice()) === null, 'the notice stayed');
  expectSameTrace(await trace(bad), untilScriptEnd(nativeRun([]).trace));
});

await context.close();

await check('course folders that are not courses are refused with one clear line', async () => {
  const big = Buffer.alloc(65 * 1024 * 1024);
  const kFolders = [
    {name: 'climbs', list: 'QKEXP.DEF\n5x5.fon\n../QKEXP.DEF\n', expected: /^Left out 1 file the player cannot open: \.\.\/QKEXP\.DEF\.$/,
      plays: true},
    {name: 'absolute', list: '/etc/passwd\n', expected: /names no file the player can open \(such as \/etc\/passwd\)/},
    {name: 'empty', list: '# nothing\n\n', expected: /lists no files/},
    {name: 'missing-file', list: 'QKEXP.DEF\nNOPE.DEF\n', expected: /NOPE\.DEF \(HTTP 404\)/},
    {name: 'too-large', list: 'QKEXP.DEF\nBIG.SCR\n', expected: /larger than 64 MB/},
  ];
  // Served by the test itself; the page's service worker would fetch past it.
  const isolated = await launch({serviceWorkers: 'block'});
  try {
    const bad = isolated.pages()[0] || (await isolated.newPage());
    bad.problems = [];
    bad.on('pageerror', (e) => bad.problems.push(`page error: ${e.message}`));
    await bad.route('**/hostile/**', (route) => {
      const [folder, file] = new URL(route.request().url()).pathname.split('/').slice(-2);
      const found = kFolders.find((f) => f.name === folder);
      if (file === 'files.txt') return route.fulfill({body: found.list});
      if (file === 'QKEXP.DEF') return route.fulfill({body: '#WIN=0,CLOSE,1\n#END\n'});
      if (file === 'BIG.SCR') return route.fulfill({body: big});
      if (file === '5x5.fon') return route.fulfill({body: Buffer.alloc(1792)});
      return route.fulfill({status: 404, body: 'not found'});
    });
    for (const folder of kFolders) {
      bad.problems = [];
      await bad.goto(new URL(`?course=hostile/${folder.name}/`, url).href);
      // A refused folder's line is an error; a folder that plays says what it left out.
      await bad.waitForFunction((plays) => {
        const line = document.getElementById('status');
        return plays ? line.textContent.startsWith('Left out') : line.classList.contains('error');
      }, Boolean(folder.plays), {timeout: kIdleTimeoutMs});
      const text = await bad.locator('#status').textContent();
      expect(folder.expected.test(text) && !text.includes('\n'), `${folder.name}: the line was '${text}'`);
      const crashes = bad.problems.filter((p) => p.startsWith('page error'));
      expect(crashes.length === 0, `${folder.name}: ${crashes.join('; ')}`);
    }
  } finally {
    await isolated.close();
  }
});

await check('a tap picks like a click', () => withTouchPage('', async (tapPage) => {
  // The taps must reach the player as touches: the mouse events a browser makes up for a tap
  // come late or not at all on some tablets.
  await tapPage.evaluate(() => {
    window.mouseDowns = 0;
    document.getElementById('screen').addEventListener('mousedown', () => window.mouseDowns++, true);
  });
  const events = walk.slice(0, 4);
  for (const event of events) await send(tapPage, event, {touch: true});
  const mouseDowns = await tapPage.evaluate(() => window.mouseDowns);
  expect(mouseDowns === 0, `the taps came as ${mouseDowns} mouse presses`);
  const reference = nativeRun(events);
  await expectLikeReference(tapPage, reference);
  await noProblems(tapPage);
}));

await check('a second finger on the screen neither clicks nor drops: one finger is the pointer', () => withTouchPage('', async (tapPage, touch) => {
  const a = await pagePoint(tapPage, 160, 100);
  const b = await pagePoint(tapPage, 40, 150);
  const cdp = await touch.newCDPSession(tapPage);
  const touches = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const before = (await status(tapPage)).inputWaits;
  // The first finger lands, a second lands beside it and leaves, then the first leaves.
  await touches('touchStart', [{x: a.x, y: a.y, id: 1}]);
  await touches('touchStart', [{x: a.x, y: a.y, id: 1}, {x: b.x, y: b.y, id: 2}]);
  await touches('touchEnd', [{x: a.x, y: a.y, id: 1}]);
  await touches('touchEnd', []);
  await waitIdle(tapPage, before);
  expectSameTrace(await trace(tapPage), untilScriptEnd(nativeRun(['click 160 100']).trace));
  // A cancelled touch leaves the pointer to the next finger.
  await touches('touchStart', [{x: a.x, y: a.y, id: 3}]);
  await touches('touchCancel', []);
  await send(tapPage, 'click 160 100', {touch: true});
  expectSameTrace(await trace(tapPage), untilScriptEnd(nativeRun(['click 160 100', 'click 160 100', 'click 160 100']).trace));
  await noProblems(tapPage);
}));

await check('a finger drags a picture and drops it where it is lifted', () => withTouchPage('', async (tapPage) => {
  for (const event of kBeforeTheDrag) await send(tapPage, event, {touch: true});
  await drag(tapPage, 'touch', kDrag.from, kDrag.to);
  const reference = nativeRun([...kBeforeTheDrag, ...kDragAsClicks]);
  await expectLikeReference(tapPage, reference);
  await noProblems(tapPage);
}));

await check('a tap picks a lesson in the chooser', () => withTouchPage('?course=courses/demo/', async (tapPage) => {
  const events = [kSecondRow, 'key ENTER', 'key ENTER'];
  for (const event of events) await send(tapPage, event, {touch: event.startsWith('click')});
  const reference = nativeRun(events, ['--choose']);
  await expectLikeReference(tapPage, reference);
  await noProblems(tapPage);
}));

// ---------------------------------------------------------------------------------------------
// The page for every learner: the screen's words and choices in the accessibility tree, the
// keyboard alone, and a phone.

// Runs `body` with a browser of its own (launched with `options`), closed afterwards.
async function withBrowser(options, body) {
  const browser = await launch(options);
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

// The demo's walk (DEMO.script) as a learner who cannot see the screen takes it: for each event
// of the script, the name of the button that makes the same pick ("Go on" for a key that goes on,
// the toolbar's buttons by their words, a marked answer with its mark).
const kWalkByName = [
  'Go on', 'Go on', 'CHAPTER 2: FIRST WORDS - מילים', 'answer 1', 'answer 1',
  'CHAPTER 1: THE FIRST LETTERS - אותיות', 'answer 1', 'answer 2', 'Toolbar: Menu', 'Toolbar: Exit',
  'ALEF   א', 'Toolbar: Check', 'answer 1', 'answer 2', 'Toolbar: Check', 'THEN PRESS DONE.', 'answer 1',
  'Toolbar: Check', 'answer 1', 'answer 1', 'answer 1', 'answer 3', 'answer 1 (matched)', 'answer 2',
  'Toolbar: Check', 'answer 3 (matched)', 'answer 1', 'Toolbar: Check', 'Toolbar: Check', 'Toolbar: Check',
  'answer 3', 'Toolbar: Menu', 'CHAPTER 1: THE LESSON IN SHORT', 'answer 2', 'answer 3', 'answer 2', 'שלום',
  'HOW TO ANSWER', 'Toolbar: Check', 'HOW TO CHECK', 'שלום', 'Toolbar: Check', 'ספר', 'שלום (right)',
  'בוקר טוב', 'כלב', 'answer 1', 'Go on'
];
// The rule that every page control must follow: a finger's size, in CSS pixels.
const kTapTarget = 44;
// Where the golden picture of the page on a phone lies (the screen and the bar, in Hebrew).
const kPhoneGolden = path.join(root, 'tests/data/web/page-phone-hebrew.png');

// How often the page has read what the player said at a rest.
const rests = (page) => page.evaluate(() => window.slatePage.seen().rests);

// Waits until the page has read the player's words at a rest after `before`, the player asleep.
async function waitRest(page, before) {
  await page.waitForFunction((b) => window.slatePage.seen().rests > b && window.slatePage.status()?.waitingForInput, before,
    {timeout: kIdleTimeoutMs});
}

// The live region's lines, as the accessibility tree has them: its paragraphs' text.
const liveLines = (page) => page.getByRole('log').getByRole('paragraph').allTextContents();

// What the native player's text stream says anew after `events` beyond `before` (one event more):
// the lines a live region holds (titles, text lines, marks as "LABEL: MARK") and the windows.
function newWords(before, events) {
  const earlier = nativeRun(before).text.length;
  const lines = [];
  const windows = new Set();
  let window = null;
  for (const line of nativeRun(events).text.slice(earlier)) {
    const [word, ...rest] = line.split(' ');
    if (word === 'window') window = rest.join(' ');
    if (word === 'title' || word === 'text') {
      lines.push(rest.slice(1).join(' '));
      windows.add(window);
    }
    if (word === 'mark') lines.push(`${rest.slice(4).join(' ')}: ${rest[2]}`);
  }
  return {lines, windows};
}

// The names of the windows of the whole demo whose drawing has words.
function demoWindowsWithWords() {
  return newWords([], walk).windows;
}

// Presses the one button of that name, as a keyboard does (its focus first, then Enter).
async function pressButton(page, name) {
  const button = page.getByRole('button', {name, exact: true});
  const count = await button.count();
  expect(count === 1, `${count} buttons are named '${name}'`);
  await button.press('Enter');
}

await check('a learner who cannot see the screen plays the demo by the accessibility tree alone', async () => {
  await withBrowser({}, async (browser) => {
    const blind = await openPage(browser);
    await blind.waitForFunction(() => window.slatePage.seen().rests > 0, null, {timeout: kIdleTimeoutMs});
    const read = new Set();
    for (let i = 0; i < kWalkByName.length; ++i) {
      const before = await rests(blind);
      await pressButton(blind, kWalkByName[i]);
      if (i === kWalkByName.length - 1) break;
      await waitRest(blind, before);
      const expected = newWords(walk.slice(0, i), walk.slice(0, i + 1));
      if (expected.lines.length === 0) continue;
      const shown = await liveLines(blind);
      expect(JSON.stringify(shown) === JSON.stringify(expected.lines),
        `after '${kWalkByName[i]}' (event ${i + 1}) the live region holds ${JSON.stringify(shown)}, the screen ${JSON.stringify(expected.lines)}`);
      for (const name of expected.windows) read.add(name);
    }
    await blind.waitForFunction(() => window.slatePage.lastStatus() !== null, null, {timeout: kIdleTimeoutMs});
    expect(await blind.evaluate(() => window.slatePage.lastStatus()) === 0, 'the run did not end with status 0');
    expectSameTrace(await trace(blind), nativeRun(walk).trace);
    const all = demoWindowsWithWords();
    expect(read.size === all.size, `${read.size} of ${all.size} windows with words reached the accessibility tree`);
    console.log(`     ${read.size} of the demo's ${all.size} windows with words reached the accessibility tree`);
    // At the end: the closing window's words, and the notice's buttons.
    const violations = await axeViolations(blind);
    expect(violations.length === 0, `axe-core at the end: ${violations.join('; ')}`);
    await noProblems(blind);
  });
});

await check('axe-core finds no violation on the page as loaded, in English and in Hebrew, and with the text view', async () => {
  await withBrowser({}, async (browser) => {
    for (const query of ['', '?lang=he', '?text']) {
      const loaded = await openPage(browser, query);
      const violations = await axeViolations(loaded);
      expect(violations.length === 0, `axe-core on '${query}': ${violations.join('; ')}`);
      await noProblems(loaded);
    }
  });
});

await check('the matching exercise is played by the keyboard alone: Tab to a letter, Enter, Tab to its name, Enter', async () => {
  await withBrowser({}, async (browser) => {
    const keys = await openPage(browser);
    for (const event of kBeforeTheDrag) await send(keys, event);
    const given = () => keys.evaluate(() => window.slatePage.seen().given);
    // From the screen, Tab reaches the first letter, and the pointer follows: the player's cross
    // stands on it as a Tab of the player's puts it there.
    await keys.focus('#screen');
    let before = (await status(keys)).inputWaits;
    await keys.keyboard.press('Tab');
    await waitIdle(keys, before);
    expect(JSON.stringify(await given()) === JSON.stringify(['move 80 132', 'key TAB']), `the page gave ${await given()}`);
    await expectLikeReference(keys, nativeRun([...kBeforeTheDrag, ...(await given())]));
    const violations = await axeViolations(keys);
    expect(violations.length === 0, `axe-core in the exercise: ${violations.join('; ')}`);
    // Enter chooses it; the names come next, and Tab goes to the third.
    before = await rests(keys);
    await keys.keyboard.press('Enter');
    await waitRest(keys, before);
    expect(await keys.evaluate(() => window.slatePage.seen().dragging), 'the chosen letter is not being dragged');
    const heading = await keys.getByRole('group').first().getAttribute('aria-labelledby');
    expect(heading === 'choices-heading', 'the choices are not labelled');
    expect((await keys.locator('#choices-heading').textContent()).includes('answer 1'), 'the heading does not say what goes where');
    for (let i = 0; i < 2; ++i) {
      before = (await status(keys)).inputWaits;
      await keys.keyboard.press('Tab');
      await waitIdle(keys, before);
    }
    before = await rests(keys);
    await keys.keyboard.press('Enter');
    await waitRest(keys, before);
    const lines = await given();
    expect(lines.filter((l) => l.startsWith('click')).join('|') === kDragAsClicks.join('|'), `the page clicked ${lines}`);
    // The same screen and trace as the native player given the same lines, and the trace of the
    // same letter dragged onto its name.
    await expectLikeReference(keys, nativeRun([...kBeforeTheDrag, ...lines]));
    expectSameTrace(await trace(keys), untilScriptEnd(nativeRun([...kBeforeTheDrag, ...kDragAsClicks]).trace));
    expect((await liveLines(keys)).includes('RIGHT! א IS ALEF, THE FIRST LETTER.'), 'the pair was not announced');
    await noProblems(keys);
  });
});

await check('F2 reads the screen aloud with a Hebrew voice for its Hebrew words, and F1 shows the help', async () => {
  await withBrowser({}, async (browser) => {
    const speaking = browser.pages()[0] || (await browser.newPage());
    // The browser's speech, heard here: what is said, in which language, by which voice.
    await speaking.addInitScript(() => {
      window.spoken = [];
      const voices = [{name: 'English', lang: 'en-US'}, {name: 'Hebrew', lang: 'he-IL'}];
      window.speechSynthesis.getVoices = () => voices;
      // An utterance takes only the browser's own voices: the heard one takes these.
      window.SpeechSynthesisUtterance = class {
        constructor(text) { this.text = text; }
      };
      window.speechSynthesis.speak = (u) => window.spoken.push({text: u.text, lang: u.lang, voice: u.voice?.name});
      window.speechSynthesis.cancel = () => {};
  });
  const page2 = await openPage(browser);
  for (const event of walk.slice(0, 2)) await send(page2, event);
  await page2.keyboard.press('F2');
  await page2.waitForFunction(() => window.spoken.length > 0, null, {timeout: kIdleTimeoutMs});
  const spoken = await page2.evaluate(() => window.spoken);
  const first = spoken[0];
  expect(first && first.text === 'תוכן' && first.lang === 'he-IL' && first.voice === 'Hebrew',
    `the title was read as ${JSON.stringify(first)}`);
  const english = spoken.find((s) => s.text.startsWith('WELCOME!'));
  expect(english && english.voice === 'English', `the English line was read as ${JSON.stringify(english)}`);
  expect(spoken.some((s) => s.text === 'מילים' && s.voice === 'Hebrew'), 'a Hebrew word inside an English line was not read in Hebrew');
  // Nothing is read by itself until the learner asks for it.
  const count = spoken.length;
  await send(page2, walk[2]);
  expect((await page2.evaluate(() => window.spoken.length)) === count, 'a window was read without being asked for');
  // F1 off the screen is the page's help (on the screen it is the player's).
  await page2.focus('#help');
  await page2.keyboard.press('F1');
  expect(await page2.locator('#help-dialog').isVisible(), 'F1 did not show the help');
  await page2.keyboard.press('Escape');
  expect(!(await page2.locator('#help-dialog').isVisible()), 'Escape did not close the help');
  expectSameTrace(await trace(page2), untilScriptEnd(nativeRun(walk.slice(0, 3)).trace));
  await noProblems(page2);
  });
});

// The screen as the browser shows it, in device pixels, held against the native player's screen:
// every device pixel shows the colour of the screen pixel it stands for (or, on a block's edge,
// of its neighbour: where the browser parts blocks of a scale that is not whole is its own), so
// each screen pixel is a block of whole device pixels and nothing is smoothed. The scale, across
// and down.
async function expectWholeBlocks(page, reference) {
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const box = await page.locator('#screen').boundingBox();
  const shot = decodePng(await page.screenshot({scale: 'device'}));
  // The canvas in device pixels: its corner and size rounded as the browser snaps them.
  const [left, top] = [Math.round(box.x * ratio), Math.round(box.y * ratio)];
  const [across, down] = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
  const {width, height, rgba} = reference.screen;
  const same = (d, sx, sy) => {
    if (sx < 0 || sy < 0 || sx >= width || sy >= height) return false;
    const s = 4 * (sy * width + sx);
    return shot.rgba[d] === rgba[s] && shot.rgba[d + 1] === rgba[s + 1] && shot.rgba[d + 2] === rgba[s + 2];
  };
  let wrong = 0;
  for (let y = 0; y < down; ++y) {
    for (let x = 0; x < across; ++x) {
      const [sx, sy] = [Math.floor(x * width / across), Math.floor(y * height / down)];
      const d = 4 * ((top + y) * shot.width + left + x);
      if (!same(d, sx, sy) && !same(d, sx + 1, sy) && !same(d, sx - 1, sy) && !same(d, sx, sy + 1) && !same(d, sx, sy - 1) &&
          !same(d, sx + 1, sy + 1) && !same(d, sx - 1, sy - 1) && !same(d, sx + 1, sy - 1) && !same(d, sx - 1, sy + 1)) ++wrong;
    }
  }
  expect(wrong === 0, `${wrong} of ${across}x${down} device pixels show no colour of their screen pixel's block`);
  return {across: across / width, down: down / height};
}

// Every control of the page that shows is at least a finger's size; "More" is opened for its own.
async function expectTapTargets(page) {
  await openMore(page);
  const small = await page.evaluate((least) => Array.from(document.querySelectorAll('#bar button, #bar summary, #bar input, #notice button'))
    .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')
    .map((e) => [e.id || e.tagName, e.getBoundingClientRect()])
    .filter(([, r]) => r.width < least || r.height < least)
    .map(([id, r]) => `${id} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`), kTapTarget);
  await page.press('#play', 'Escape');
  expect(small.length === 0, `smaller than ${kTapTarget} CSS pixels: ${small.join(', ')}`);
}

const kDevices = [
  {name: 'a phone held upright', options: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
    fills: 'width', blocks: [3, 4]},
  {name: 'a phone held sideways', options: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
    fills: 'height', blocks: [5, 6]},
  {name: 'a laptop', options: {viewport: {width: 1280, height: 800}, deviceScaleFactor: 1}, fills: 'stage', blocks: [3, 4]},
];

for (const device of kDevices) {
  await check(`on ${device.name} the screen is as large as it can be in whole device pixels, and every control is a finger's size`, async () => {
    await withBrowser(device.options, async (browser) => {
      const shown = await openPage(browser);
      const {viewport} = device.options;
      const box = await shown.locator('#screen').boundingBox();
      const stage = await shown.locator('#stage').boundingBox();
      const oneDevicePixel = 1 / (device.options.deviceScaleFactor || 1) + 0.02;
      const fills = {width: viewport.width - box.width, height: viewport.height - box.height,
        stage: Math.min(stage.width - box.width, stage.height - box.height)}[device.fills];
      expect(fills <= oneDevicePixel, `the screen ${JSON.stringify(box)} does not fill the ${device.fills} (the stage ${JSON.stringify(stage)})`);
      const blocks = await expectWholeBlocks(shown, nativeRun([]));
      expect(blocks.across >= device.blocks[0] && blocks.across <= device.blocks[1],
        `the screen's pixels are ${blocks.across.toFixed(2)} device pixels across`);
      await expectTapTargets(shown);
      // The rotate hint shows on a phone held upright only.
      expect(await shown.locator('#rotate').isVisible() === (device.fills === 'width'), 'the hint to turn the phone is wrong');
      await noProblems(shown);
    });
  });
}

await check('the language switch puts the page in Hebrew, right to left, with the player\'s own words, and keeps it', async () => {
  await withBrowser(kDevices[0].options, async (browser) => {
    const phone = await openPage(browser);
    const words = () => phone.evaluate(() => ({lang: document.documentElement.lang, dir: document.documentElement.dir,
      help: document.getElementById('help-words').textContent, language: document.getElementById('language').textContent.trim(),
      goOn: document.querySelector('#choice-buttons button')?.textContent}));
    const english = await words();
    expect(english.lang === 'en' && english.dir === 'ltr' && english.help === 'Help' && english.language === 'עברית' &&
      english.goOn === 'Go on', `in English: ${JSON.stringify(english)}`);
    await phone.tap('#language');
    const hebrew = await words();
    expect(hebrew.lang === 'he' && hebrew.dir === 'rtl' && hebrew.help === 'עזרה' && hebrew.language === 'English' &&
      hebrew.goOn === 'המשך', `in Hebrew: ${JSON.stringify(hebrew)}`);
    // A new visit keeps the choice, and the player speaks it too: its labels of answers without
    // words are Hebrew.
    await openPage(browser);
    expect((await words()).lang === 'he', 'the choice was not kept');
    const player = await phone.evaluate(() => window.slatePage.trace().length);
    expect(player > 0, 'the player did not start');
    for (const event of walk.slice(0, 3)) await send(phone, event, {touch: true});
    const names = await phone.getByRole('button').allTextContents();
    expect(names.includes('תשובה 1'), `the answers are named ${names.join(', ')}`);
    // The page on a phone, for the eye: its golden picture.
    expectGolden(await phone.screenshot(), kPhoneGolden);
    await phone.tap('#language');
    expect((await words()).lang === 'en', 'the switch did not go back to English');
    await noProblems(phone);
  });
});

// Holds a picture of the page (PNG bytes) against its golden picture: a missing one is written
// and the check fails; a different one is written beside it as NAME-ACTUAL.png. The page's own
// words are drawn by the system's fonts, whose smoothing may differ by a shade from machine to
// machine: a colour value may be off by a little, on a few pixels.
function expectGolden(bytes, file) {
  const actual = decodePng(bytes);
  const kShade = 48;
  const kFewPixels = 0.002;
  const actualFile = file.replace(/\.png$/, '-ACTUAL.png');
  if (!existsSync(file)) {
    mkdirSync(path.dirname(file), {recursive: true});
    writeFileSync(file, bytes);
    throw new Error(`no golden picture: wrote ${path.relative(root, file)}`);
  }
  const golden = decodePng(readFileSync(file));
  let off = 0;
  if (golden.width === actual.width && golden.height === actual.height) {
    for (let i = 0; i < golden.rgba.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(golden.rgba[i + c] - actual.rgba[i + c]) > kShade) {
          ++off;
          break;
        }
      }
    }
  }
  if (golden.width !== actual.width || golden.height !== actual.height || off > kFewPixels * golden.width * golden.height) {
    writeFileSync(actualFile, bytes);
    throw new Error(`the page differs from ${path.relative(root, file)} (${off} pixels): see ${path.relative(root, actualFile)}`);
  }
  rmSync(actualFile, {force: true});
}

rmSync(scratch, {recursive: true, force: true});
process.exit(summary('browser'));
