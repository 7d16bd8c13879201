// Measures the browser build against its targets: what a visit costs over the wire (the first
// and a reload with the cache warm, counted by a proxy between the browser and the server, the
// service worker's own fetches included), the opening picture on the screen and the player's
// first frame over a throttled link (chromium's own throttling: 1.6 Mbit and 10 Mbit with 150 ms
// round trips, the median of 3 fresh browsers), the first frame on the machine itself (median of
// 5), a press to the next frame, and the CPU the page's renderer takes while the player waits.
// Usage: node bench/web_measure.mjs [SITE] [SERVER]   (run from the repository; needs make web)
//   SITE: the folder served (default build-web/site); SERVER: the static server that serves it
//   (default scripts/serve-web.mjs), so that an older build can be measured with its own.
import {spawn} from 'node:child_process';
import {existsSync, readFileSync, readdirSync, statSync} from 'node:fs';
import {createServer, connect} from 'node:net';
import path from 'node:path';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {launch} = await import(path.join(root, 'tests/web/chromium.mjs'));
const web = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const serverScript = path.resolve(process.argv[3] || path.join(root, 'scripts/serve-web.mjs'));
const kRuns = 5;
const kLinkRuns = 3;
const kIdleSeconds = 10;
const kSettleMs = 1000;
const kClockTicks = 100;  // /proc's unit of CPU time on Linux
// The links of the targets: bytes a second down and up, and the round trip.
const kLinks = [
  {name: '1.6 Mbit, 150 ms', bytesPerSecond: 1.6e6 / 8, latencyMs: 150},
  {name: '10 Mbit, 150 ms', bytesPerSecond: 10e6 / 8, latencyMs: 150},
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// The page's files as a site sends them: each file's brotli copy where it has one, and what
// gzip -9 and brotli make of it.
function sizes() {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const file = path.join(dir, name);
      if (statSync(file).isDirectory()) walk(file);
      else if (!/\.(br|gz)$/.test(name)) files.push(file);
    }
  };
  walk(web);
  const of = (test) => files.filter((f) => test(path.relative(web, f)));
  const sum = (list, size) => list.reduce((total, f) => total + size(f), 0);
  const raw = (f) => statSync(f).size;
  const gz = (f) => gzipSync(readFileSync(f), {level: 9}).length;
  const br = (f) => (existsSync(`${f}.br`) ? statSync(`${f}.br`).size
    : brotliCompressSync(readFileSync(f), {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length);
  // What the worker fetches only once the page asks for it (an older build's worker has no such list).
  const worker = path.join(web, 'sw.js');
  const listed = existsSync(worker) ? readFileSync(worker, 'utf8').match(/later:\s*\[([^\]]*)\]/) : null;
  const later = new Set(listed ? [...listed[1].matchAll(/["']([^"']+)["']/g)].map((m) => m[1]) : []);
  const isPlayer = (name) => /^slate\.(wasm|js)$/.test(name);
  const player = of(isPlayer);
  const demo = of((name) => name.startsWith('courses/'));
  const page = of((name) => !isPlayer(name) && !name.startsWith('courses/') && !later.has(name));
  const whenNeeded = of((name) => later.has(name));
  const figures = (list) => ({raw: sum(list, raw), gzip: sum(list, gz), brotli: sum(list, br),
    names: list.map((f) => path.relative(web, f)).sort()});
  return {player: figures(player), page: figures(page), demo: figures(demo), later: figures(whenNeeded)};
}

async function startServer() {
  const server = spawn('node', [serverScript, web, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim()));
    server.once('exit', () => reject(new Error('the server did not start')));
  });
  return {server, address};
}

// A proxy on another port of 127.0.0.1 that counts what passes each way and the requests sent
// (requests without bodies, as the page's are), so that what a visit costs is what crossed.
async function startCounter(target) {
  const counts = {up: 0, down: 0, requests: 0};
  const proxy = createServer((client) => {
    const server = connect(Number(target.port), target.hostname);
    let pending = '';
    client.on('data', (chunk) => {
      counts.up += chunk.length;
      pending += chunk.toString('latin1');
      const heads = pending.split('\r\n\r\n');
      pending = heads.pop();
      counts.requests += heads.filter((h) => /^(GET|HEAD) /.test(h)).length;
    });
    server.on('data', (chunk) => { counts.down += chunk.length; });
    client.pipe(server).pipe(client);
    const close = () => { client.destroy(); server.destroy(); };
    client.on('error', close);
    server.on('error', close);
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {proxy, counts, address: `http://127.0.0.1:${proxy.address().port}/`};
}

// What the counter has seen since `before`.
function since(counts, before) {
  return {bytes: counts.up + counts.down - before.up - before.down, requests: counts.requests - before.requests};
}

// When the opening picture was on the screen: the page's own picture, else the player's frame.
function openingMs() {
  const s = window.slatePage;
  const preview = s.previewMs ? s.previewMs() : null;
  const player = s.firstFrameMs();
  return preview !== null && (player === null || preview < player) ? preview : player;
}

async function throttle(context, page, link) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: link.latencyMs,
    downloadThroughput: link.bytesPerSecond, uploadThroughput: link.bytesPerSecond});
}

// Waits until the player has drawn, the worker is in place (where the page has one) and the
// network has been quiet for a while: the visit is over.
async function visitOver(page, counts) {
  await page.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null, null, {timeout: 60000});
  await page.evaluate(async () => {
    if (!('serviceWorker' in navigator)) return;
    const registration = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 3000))]);
    const worker = registration && registration.active;
    if (worker && worker.state !== 'activated') await new Promise((r) => worker.addEventListener('statechange', r));
  });
  for (let quiet = 0, last = -1; quiet < 4;) {
    await page.waitForTimeout(250);
    const now = counts.up + counts.down;
    quiet = now === last ? quiet + 1 : 0;
    last = now;
  }
}

// One fresh browser on `link`: the first visit and a reload.
async function visits(counter, link) {
  const context = await launch();
  try {
    const page = context.pages()[0] || (await context.newPage());
    await throttle(context, page, link);
    let before = {...counter.counts};
    await page.goto(counter.address);
    await visitOver(page, counter.counts);
    const first = {...since(counter.counts, before), openingMs: await page.evaluate(openingMs),
      playerMs: await page.evaluate(() => window.slatePage.firstFrameMs())};
    before = {...counter.counts};
    await page.reload();
    await visitOver(page, counter.counts);
    const reload = {...since(counter.counts, before), openingMs: await page.evaluate(openingMs)};
    return {first, reload};
  } finally {
    await context.close();
  }
}

async function linkFigures(counter, link) {
  const runs = [];
  for (let i = 0; i < kLinkRuns; ++i) {
    await new Promise((resolve) => setTimeout(resolve, kSettleMs));
    runs.push(await visits(counter, link));
  }
  const of = (pick) => median(runs.map(pick));
  return {
    link,
    firstBytes: of((r) => r.first.bytes), firstRequests: of((r) => r.first.requests),
    openingMs: of((r) => r.first.openingMs), playerMs: of((r) => r.first.playerMs),
    reloadBytes: of((r) => r.reload.bytes), reloadRequests: of((r) => r.reload.requests),
    reloadOpeningMs: of((r) => r.reload.openingMs),
  };
}

async function idleWait(page, before) {
  await page.waitForFunction((b) => {
    const s = window.slatePage.status();
    return s && s.waitingForInput && s.inputWaits > b;
  }, before, {timeout: 15000});
}

// The opening picture and the player's first frame after navigation, in a fresh browser.
async function firstFrame(address) {
  const context = await launch();
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(address);
    await page.waitForFunction(() => window.slatePage && window.slatePage.firstFrameMs() !== null, null, {timeout: 15000});
    return {opening: await page.evaluate(openingMs), player: await page.evaluate(() => window.slatePage.firstFrameMs())};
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
const counter = await startCounter(new URL(address));
try {
  const size = sizes();
  const links = [];
  for (const link of kLinks) links.push(await linkFigures(counter, link));
  const frames = [];
  for (let i = 0; i < kRuns; ++i) {
    // A browser that was just closed is still winding down: it would share the cores.
    await new Promise((resolve) => setTimeout(resolve, kSettleMs));
    frames.push(await firstFrame(address));
  }
  const {keys, clicks, idle} = await pressAndIdle();
  const blank = await blankCpu();
  const line = (what, f) => `${what.padEnd(34)} ${kb(f.raw).padStart(9)} as files, ${kb(f.gzip).padStart(8)} gzip -9, ${kb(f.brotli).padStart(8)} brotli`;
  console.log(line('player (slate.wasm + slate.js)', size.player));
  console.log(line('page (html, css, scripts, worker)', size.page));
  console.log(`  (${size.page.names.join(', ')})`);
  console.log(line('demo course', size.demo));
  if (size.later.names.length > 0) {
    console.log(line('fetched only when needed', size.later));
    for (const name of size.later.names) {
      const one = path.join(web, name);
      const br = existsSync(`${one}.br`) ? statSync(`${one}.br`).size : 0;
      console.log(`  ${name}: ${kb(statSync(one).size)} as a file, ${kb(br)} brotli`);
    }
  }
  for (const f of links) {
    console.log(`${f.link.name}: first visit ${kb(f.firstBytes)} in ${f.firstRequests} requests (target at most 300 KB), ` +
      `reload ${kb(f.reloadBytes)} in ${f.reloadRequests} (target under 5 KB)`);
    console.log(`  opening picture on the screen ${f.openingMs.toFixed(0)} ms (target under 1500 ms), ` +
      `the player's first frame ${f.playerMs.toFixed(0)} ms, on a reload ${f.reloadOpeningMs.toFixed(0)} ms`);
  }
  const openings = frames.map((f) => f.opening);
  const players = frames.map((f) => f.player);
  console.log(`unthrottled: opening picture median ${median(openings).toFixed(1)} ms of ${openings.map((f) => f.toFixed(0)).join(', ')}, ` +
    `the player's first frame median ${median(players).toFixed(1)} ms   target < 200 ms`);
  console.log(`key press to next frame (cross cursor): ${summary(keys)}   target < 16.7 ms`);
  console.log(`click to the player's answer (frame or tone): ${summary(clicks)}`);
  console.log(`renderer CPU while waiting for input: ${(idle * 100).toFixed(3)}% of a core over ${kIdleSeconds} s   target < 2%`);
  console.log(`  (the same for a plain text page: ${(blank * 100).toFixed(3)}%)`);
} finally {
  counter.proxy.close();
  server.kill();
}
