// Driving the page in chromium as a learner would, and holding what it shows against the native
// player: the checks' bookkeeping, the native player's screen and trace for the same input, a
// script event sent as a press or a key, and the canvas compared pixel by pixel. A page may lie in
// a frame (a learning platform's): the helpers take the frame the page is in and the tab that
// holds it.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';

import {decodePng} from './png.mjs';

export const kIdleTimeoutMs = 15000;

// ---------------------------------------------------------------------------------------------
// The checks

export const results = [];

// SLATE_BROWSER_CHECKS=PATTERN runs only the checks whose names it matches (while working on them).
const kOnly = process.env.SLATE_BROWSER_CHECKS ? new RegExp(process.env.SLATE_BROWSER_CHECKS) : null;

export async function check(name, body) {
  if (kOnly && !kOnly.test(name)) return;
  try {
    await body();
    results.push({name, ok: true});
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push({name, ok: false});
    console.log(`FAIL ${name}\n  ${String(e.stack || e).split('\n').slice(0, 3).join('\n  ')}`);
  }
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Says how the checks went; the exit status.
export function summary(what) {
  const passed = results.filter((r) => r.ok).length;
  const failed = results.length - passed;
  console.log(`${what}: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// The native player

// Runs the native player `native` headless in a fresh folder below `scratch` on `course` with
// `events` as its script and `args` after the options; its trace and last screen.
export function nativeRun(native, scratch, course, events, args) {
  const work = mkdtempSync(path.join(scratch, 'native-'));
  writeFileSync(path.join(work, 'input.script'), events.join('\n') + '\n');
  spawnSync(native, ['--headless', '--dir', course, '--script', 'input.script', '--trace', 'trace.txt', '--shot', 'end.png',
    ...args], {cwd: work});
  const trace = readFileSync(path.join(work, 'trace.txt'), 'utf8').split('\n').filter(Boolean);
  return {trace, screen: decodePng(readFileSync(path.join(work, 'end.png')))};
}

// ---------------------------------------------------------------------------------------------
// The page

// The player's status in the page of `frame`.
export function status(frame) {
  return frame.evaluate(() => window.slatePage && window.slatePage.status());
}

// Waits until the player has slept in a pointer read since `waitsBefore`: it has taken every
// event sent so far and waits for the next.
export async function waitIdle(frame, waitsBefore) {
  await frame.waitForFunction((before) => {
    const s = window.slatePage && window.slatePage.status();
    return s && s.waitingForInput && s.inputWaits > before;
  }, waitsBefore, {timeout: kIdleTimeoutMs});
}

// The tab's point at the middle of screen pixel (x, y) of the canvas in `frame`.
export async function pagePoint(frame, x, y) {
  const screen = frame.locator('#screen');
  const box = await screen.boundingBox();
  const size = await screen.evaluate((canvas) => ({width: canvas.width, height: canvas.height}));
  return {x: box.x + (x + 0.5) * box.width / size.width, y: box.y + (y + 0.5) * box.height / size.height};
}

const kKeys = {ENTER: 'Enter', ESC: 'Escape', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
  SPACE: 'Space', BACKSPACE: 'Backspace'};

// Sends one script event as the learner would, through the tab `page` to the player in `frame`
// (the page's own frame by default), and waits until the player has taken it.
export async function send(page, event, {frame = page.mainFrame(), touch = false} = {}) {
  const before = (await status(frame)).inputWaits;
  const [verb, a, b] = event.split(/\s+/);
  if (verb === 'key') {
    await page.keyboard.press(kKeys[a] || a);
  } else if (verb === 'click' || verb === 'rclick') {
    const p = await pagePoint(frame, Number(a), Number(b));
    if (touch) {
      await page.touchscreen.tap(p.x, p.y);
    } else {
      await page.mouse.click(p.x, p.y, {button: verb === 'click' ? 'left' : 'right'});
    }
  } else {
    throw new Error(`the test cannot send '${event}'`);
  }
  await waitIdle(frame, before);
}

// The canvas's pixels as {width, height, rgba}, as decodePng gives a picture.
export async function canvasPixels(frame) {
  return frame.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
    return {width: canvas.width, height: canvas.height, rgba};
  });
}

// Where the canvas differs from a screen picture, as one line; empty when every pixel is the same.
export function pixelDifference(shown, screen) {
  if (shown.width !== screen.width || shown.height !== screen.height) {
    return `the canvas is ${shown.width}x${shown.height}, the screen ${screen.width}x${screen.height}`;
  }
  const canvas = shown.rgba;
  let count = 0;
  let first = -1;
  for (let i = 0; i < canvas.length; ++i) {
    if (canvas[i] !== screen.rgba[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count === 0) return '';
  const pixel = Math.floor(first / 4);
  return `${count} colour values differ, the first at (${pixel % screen.width}, ${Math.floor(pixel / screen.width)})`;
}
