// Measures the browser build against its targets: the player's size gzip-compressed, the first
// frame after navigation (median of 5 fresh browsers), a press to the next frame, and the CPU
// the page's renderer takes while the player waits for the learner.
// Usage: node bench/web_measure.mjs [WEB_BUILD]   (run from the repository; needs make web)
import {spawn} from 'node:child_process';
import {readFileSync, readdirSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {launch} = await import(path.join(root, 'tests/web/chromium.mjs'));
const web = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const kRuns = 5;
const kIdleSeconds = 10;
const kSettleMs = 1000;
const kClockTicks = 100;  // /proc's unit of CPU time on Linux

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function sizes() {
  const gz = (name) => gzipSync(readFileSync(path.join(web, name)), {level: 9}).length;
  const player = gz('slate.wasm') + gz('slate.js');
  const page = ['index.html', 'page.js', 'course.js', 'speaker.js', 'style.css'].reduce((sum, n) => sum + gz(n), 0);
  return {player, page};
}

async function startServer() {
  const server = spawn('node', [path.join(root, 'scripts/serve-web.mjs'), web, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim()));
    server.once('exit', () => reject(new Error('the server did not start')));
  });
  return {server, address};
}

async function idleWait(page, before) {
  await page.waitForFunction((b) => {
    const s = window.slatePage.status();
    return s && s.waitingForInput && s.inputWaits > b;
  }, before, {timeout: 15000});
}

async function firstFrame(address) {
  const context = await launch();
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(address);
    await page.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null, null, {timeout: 15000});
    return await page.evaluate(() => window.slatePage.firstFrameMs());
  } finally {
    await context.close();
  }
}

// CPU seconds so far of the renderer processes of the browser running on `profile`.
function rendererCpu(profile) {
  const procs = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // Chromium rewrites its children's command lines as one string: read them as text.
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
      procs.push({pid, ppid: fields[1], cmdline, cpu: (Number(fields[11]) + Number(fields[12])) / kClockTicks});
    } catch {
      // gone meanwhile
    }
  }
  const browser = procs.find((p) => p.cmdline.includes(`--user-data-dir=${profile}`) && !p.cmdline.includes('--type='));
  if (!browser) throw new Error('the browser process was not found');
  const ours = new Set([browser.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of procs) {
      if (!ours.has(p.pid) && ours.has(p.ppid)) {
        ours.add(p.pid);
        grew = true;
      }
    }
  }
  const renderers = procs.filter((p) => ours.has(p.pid) && p.cmdline.includes('--type=renderer'));
  if (renderers.length === 0) throw new Error('no renderer process was found');
  return renderers.reduce((sum, p) => sum + p.cpu, 0);
}

// Records, for every press from now on, the time from the press to the player's answer: the
// next frame, or with `orTone` the next frame or tone, whichever comes first (a click's answer
// is often a tone and a pause before anything is drawn, as the lessons were made).
async function watchAnswers(page, orTone) {
  await page.evaluate((tone) => {
    window.presses = [];
    window.latencies = [];
    for (const type of ['pointerdown', 'keydown']) {
      window.addEventListener(type, (e) => window.presses.push(e.timeStamp), true);
    }
    const answer = (ms) => {
      while (window.presses.length) window.latencies.push(ms - window.presses.shift());
    };
    window.slatePage.watchPresents(answer);
    if (tone) {
      const speaker = window.slatePage.speaker;
      const glide = speaker.glide.bind(speaker);
      speaker.glide = (...args) => {
        answer(performance.now());
        glide(...args);
      };
    }
  }, orTone);
}

async function openIdle(context, query) {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(address + query);
  await page.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null);
  await idleWait(page, -1);
  return page;
}

async function send(page, press) {
  const before = (await page.evaluate(() => window.slatePage.status())).inputWaits;
  await press();
  await idleWait(page, before);
}

// Arrow keys without a mouse: each press moves the cross cursor, drawn at once.
async function keyLatencies(context) {
  const page = await openIdle(context, '?nomouse');
  await send(page, () => page.keyboard.press('Enter'));
  await send(page, () => page.keyboard.press('Enter'));
  await watchAnswers(page, false);
  for (let i = 0; i < 20; ++i) await send(page, () => page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowDown'));
  return page.evaluate(() => window.latencies);
}

// The demo's first 20 events with the mouse; returns the answers and the idle page.
async function clickLatencies(context) {
  const page = await openIdle(context, '');
  await watchAnswers(page, true);
  const walk = readFileSync(path.join(root, 'demo/DEMO.script'), 'utf8').split('\n')
    .map((l) => l.replace(/#.*/, '').trim()).filter(Boolean).slice(0, 20);
  const screen = page.locator('#screen');
  const box = await screen.boundingBox();
  const size = await screen.evaluate((canvas) => ({width: canvas.width, height: canvas.height}));
  for (const event of walk) {
    const [verb, x, y] = event.split(/\s+/);
    await send(page, () => (verb === 'key' ? page.keyboard.press('Enter')
      : page.mouse.click(box.x + (Number(x) + 0.5) * box.width / size.width, box.y + (Number(y) + 0.5) * box.height / size.height)));
  }
  return {page, latencies: await page.evaluate(() => window.latencies)};
}

async function idleCpu(context, page) {
  // The speaker falls asleep 2 s after the last tone; then the page is as idle as it gets.
  await page.waitForTimeout(3000);
  const start = rendererCpu(context.profile);
  const t0 = Date.now();
  await page.waitForTimeout(kIdleSeconds * 1000);
  return (rendererCpu(context.profile) - start) / ((Date.now() - t0) / 1000);
}

async function pressAndIdle() {
  const context = await launch();
  try {
    const keys = await keyLatencies(context);
    const {page, latencies: clicks} = await clickLatencies(context);
    const idle = await idleCpu(context, page);
    return {keys, clicks, idle};
  } finally {
    await context.close();
  }
}

// What the same browser's renderer takes for an empty page: the floor under the page's figure.
async function blankCpu() {
  const context = await launch();
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`${address}courses/demo/files.txt`);
    return await idleCpu(context, page);
  } finally {
    await context.close();
  }
}

const summary = (xs) => `median ${median(xs).toFixed(2)} ms, max ${Math.max(...xs).toFixed(2)} ms over ${xs.length} presses`;

const {server, address} = await startServer();
try {
  const size = sizes();
  const frames = [];
  for (let i = 0; i < kRuns; ++i) {
    // A browser that was just closed is still winding down: it would share the cores.
    await new Promise((resolve) => setTimeout(resolve, kSettleMs));
    frames.push(await firstFrame(address));
  }
  const {keys, clicks, idle} = await pressAndIdle();
  const blank = await blankCpu();
  console.log(`player size (slate.wasm + slate.js, gzip -9): ${kb(size.player)}   target < 350 KB`);
  console.log(`page files (gzip -9):                         ${kb(size.page)}`);
  console.log(`first frame after navigation: median ${median(frames).toFixed(1)} ms of ${frames.map((f) => f.toFixed(0)).join(', ')}   target < 200 ms`);
  console.log(`key press to next frame (cross cursor): ${summary(keys)}   target < 16.7 ms`);
  console.log(`click to the player's answer (frame or tone): ${summary(clicks)}`);
  console.log(`renderer CPU while waiting for input: ${(idle * 100).toFixed(3)}% of a core over ${kIdleSeconds} s   target < 2%`);
  console.log(`  (the same for a plain text page: ${(blank * 100).toFixed(3)}%)`);
} finally {
  server.kill();
}
