// What the screen shows, in words, for a learner who cannot see it or cannot point. The player
// keeps the text stream's lines for the page (src/shell/text_stream.h: each window drawn, its
// title and text lines in reading order, the hot spots of the window it waits on with a label
// each, the marks picks give); the page takes them whenever the player rests in a pointer read.
// They become:
// - a live region that announces each newly drawn window's text, each line with its own lang
//   and dir (and the words of the other script in a span of their own language), and the marks;
// - buttons for the hot spots of the window the player waits on, in tab order, and for the
//   toolbar's three while the main background is on the screen. Activating one is a click at the
//   middle of its box, handed to the player as the mouse's click would be (so the trace is a
//   click's); focusing a hot spot's button puts the player's pointer on it by a Tab, so that the
//   player draws its cross where Enter will pick. The matching exercise needs nothing more: its
//   source items are the buttons of one wait, and once one is chosen its destinations are the
//   buttons of the next;
// - a "Go on" button while the player waits with no hot spot to pick (the opening and credit
//   pictures, a window that any click ends), which is Enter.
import {tr, trMark} from './lang.js';

const $ = (id) => document.getElementById(id);

// The toolbar's buttons by number (the player's), with their words; the player gives the boxes.
const kToolbarWords = [null, trMark('Exit'), trMark('Menu'), trMark('Check')];

const view = {
  player: null,        // the run's player: input(line), takeText(), toolbar, mainScreen
  windows: new Map(),  // a window's name: its latest drawing {name, title, lines}
  waiting: null,       // the wait the player is in: {name, choices}, or null for none
  rest: false,         // the player rests in a pointer read with every input taken
  sent: false,         // the page gave the player input since it last rested
  dragging: false,     // the pick wait drags a chosen item's picture
  chosen: null,        // the label of the item chosen last, which is dragged
  mainScreenUp: false, // the last full-screen picture was the main background (the toolbar's)
  announced: [],       // what the live region holds: windows and marks
  listed: null,        // the window whose choices the buttons are
  rests: 0,            // rests the page has read, for tests
  given: [],           // the input lines the player took from the page, the last kGivenKept
};

// How many of the page's input lines are kept for window.slatePage.seen().
const kGivenKept = 200;

// Hands the player one script line of the page's own input; true when it took it.
function give(line) {
  if (!view.player || !view.player.input(line)) return false;
  view.given.push(line);
  if (view.given.length > kGivenKept) view.given.shift();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Words in their languages

// The language a text of that direction is taken to be in: the lessons' Hebrew, or English.
const languageOf = (dir) => (dir === 'rtl' ? 'he' : 'en');

// The script of a character: 'he' for a Hebrew letter, 'en' for a Latin one, null for the rest
// (digits, blanks, marks), which go with the words around them.
function scriptOf(c) {
  if (/[\u0590-\u05ff\ufb1d-\ufb4f]/.test(c)) return 'he';
  if (/[A-Za-z\u00c0-\u024f]/.test(c)) return 'en';
  return null;
}

// A text in runs of one language each: [{text, lang}], the blanks and digits between two runs
// with the run before, those before the first letter with the first run.
export function runsOf(text, dir) {
  const runs = [];
  for (const c of text) {
    const script = scriptOf(c);
    const last = runs.at(-1);
    if (!last || (script && last.lang !== script && last.strong)) {
      runs.push({text: c, lang: script ?? languageOf(dir), strong: script !== null});
    } else {
      last.text += c;
      if (script && !last.strong) Object.assign(last, {lang: script, strong: true});
    }
  }
  return runs.map(({text: t, lang}) => ({text: t, lang}));
}

// An element for a line of the lesson's text: its lang and dir, and a span for each run of
// another language.
function lineElement(tag, text, dir, className) {
  const element = document.createElement(tag);
  const lang = languageOf(dir);
  Object.assign(element, {lang, dir});
  if (className) element.className = className;
  for (const run of runsOf(text, dir)) {
    if (run.lang === lang) {
      element.append(run.text);
    } else {
      const span = document.createElement('span');
      span.lang = run.lang;
      span.textContent = run.text;
      element.append(span);
    }
  }
  return element;
}

// ---------------------------------------------------------------------------------------------
// The stream's lines

// The fields of a stream line: its word, then `count` fields, then the rest (the text).
function fields(line, count) {
  const parts = line.split(' ');
  return [...parts.slice(0, count + 1), parts.slice(count + 1).join(' ')];
}

// A stream field's text: "-" stands for an empty one.
const fieldText = (text) => (text === '-' ? '' : text);

// What the lines say, in order: the windows drawn ({kind: 'window', name, title, lines}), the
// marks ({kind: 'mark', name, number, mark, dir, label}) and the waits ({name, choices}).
export function readStream(text) {
  const said = [];
  const waits = [];
  let window = null;
  let wait = null;
  for (const line of text.split('\n')) {
    const blank = line.indexOf(' ');
    const word = blank < 0 ? line : line.slice(0, blank);
    if (word === 'window') {
      window = {kind: 'window', name: line.slice(7), title: null, lines: []};
      said.push(window);
    } else if (word === 'title' || word === 'text') {
      const [, dir, words] = fields(line, 1);
      if (!window) said.push(window = {kind: 'window', name: '', title: null, lines: []});
      if (word === 'title') window.title = {dir, text: fieldText(words)};
      else window.lines.push({dir, text: fieldText(words)});
    } else if (word === 'choices') {
      waits.push(wait = {name: line.slice(8), choices: []});
      window = null;
    } else if (word === 'choice' && wait) {
      const [, number, x, y, mark, dir, label] = fields(line, 5);
      wait.choices.push({number: Number(number), x: Number(x), y: Number(y), mark: fieldText(mark), dir, label});
    } else if (word === 'mark') {
      const [, name, number, mark, dir, label] = fields(line, 4);
      said.push({kind: 'mark', name, number: Number(number), mark: fieldText(mark), dir, label});
    }
  }
  return {said: said.filter((s) => s.kind === 'mark' || s.title || s.lines.length), waits, any: text.trim() !== ''};
}

// ---------------------------------------------------------------------------------------------
// The live region

function markText(item) {
  return tr('%1$s: %2$s', item.label, item.mark);
}

function renderSaid(said) {
  const region = $('seen');
  region.replaceChildren(...said.map((item) => {
    if (item.kind === 'mark') return lineElement('p', markText(item), item.dir, 'mark');
    const block = document.createElement('div');
    block.className = 'window';
    if (item.title) block.append(lineElement('p', item.title.text, item.title.dir, 'title'));
    for (const line of item.lines) block.append(lineElement('p', line.text, line.dir));
    return block;
  }));
}

// The words of what was announced, or of the window waited on, as speech takes them.
function spokenPieces(items) {
  const pieces = [];
  for (const item of items) {
    if (item.kind === 'mark') {
      pieces.push(...runsOf(markText(item), item.dir));
      continue;
    }
    for (const line of [item.title, ...item.lines].filter(Boolean)) pieces.push(...runsOf(line.text, line.dir));
  }
  return pieces;
}

// ---------------------------------------------------------------------------------------------
// The buttons

// Hands the player input that answers its wait.
function send(line) {
  if (!give(line)) return false;
  view.sent = true;
  return true;
}

// A press of one of the buttons: refused while the player has not yet rested since the last one,
// so that a key held down does not click into the next window at the same place.
function activate(line, label) {
  if (!view.rest || view.sent) return;
  if (send(line)) {
    view.chosen = label;
    view.rest = false;
    for (const button of $('choice-buttons').children) button.setAttribute('aria-disabled', 'true');
  }
}

// The pointer goes where Tab from the hot spot before puts it, the middle of hot spot `index`:
// the player draws its cross there, and its next Tab goes on from there.
function pointAt(index) {
  const choices = view.waiting?.choices;
  if (!view.rest || view.sent || !choices || !choices[index]) return;
  const before = choices[(index + choices.length - 1) % choices.length];
  if (give(`move ${before.x} ${before.y}`)) give('key TAB');
}

function button(words, dir, {onActivate, onFocus}) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = words;
  if (dir) Object.assign(b, {dir, lang: languageOf(dir)});
  b.addEventListener('click', onActivate);
  if (onFocus) b.addEventListener('focus', onFocus);
  return b;
}

function choiceWords(choice) {
  return choice.mark ? tr('%1$s (%2$s)', choice.label, choice.mark) : choice.label;
}

// The middle of a box of four corners [X1, Y1, X2, Y2].
function middle(box) {
  return [Math.floor((box[0] + box[2]) / 2), Math.floor((box[1] + box[3]) / 2)];
}

function headingText() {
  if (!view.waiting) return view.rest ? tr('The screen waits for you to go on') : '';
  if (view.dragging && view.chosen) return tr('Where does %s go? Choose its place', view.chosen);
  const shown = view.windows.get(view.waiting.name);
  return shown?.title?.text ? tr('Choices: %s', shown.title.text) : tr('Choices');
}

function renderButtons() {
  const row = $('choice-buttons');
  const focused = row.contains(document.activeElement) ? Array.from(row.children).indexOf(document.activeElement) : -1;
  const buttons = [];
  // Without a mouse the player takes no click: its cross, moved by the arrow keys, is the pointer.
  const choices = view.player?.clicks === false ? [] : view.waiting?.choices ?? [];
  choices.forEach((choice, index) => {
    buttons.push(button(choiceWords(choice), choice.dir, {
      onActivate: () => activate(`click ${choice.x} ${choice.y}`, choice.label),
      onFocus: () => pointAt(index),
    }));
  });
  if (view.waiting && view.mainScreenUp && view.player?.toolbar && view.player.clicks !== false) {
    view.player.toolbar.forEach((box, number) => {
      if (!box) return;
      const [x, y] = middle(box);
      const words = tr('Toolbar: %s', tr(kToolbarWords[number]));
      buttons.push(button(words, null, {onActivate: () => activate(`click ${x} ${y}`, tr(kToolbarWords[number]))}));
    });
  }
  if (view.rest && (view.waiting?.choices ?? []).length === 0) {
    buttons.push(button(tr('Go on'), null, {onActivate: () => activate('key ENTER', null)}));
  }
  const heading = headingText();
  $('choices-heading').textContent = heading;
  $('choices-heading').hidden = heading === '';
  row.replaceChildren(...buttons);
  // Focus stays with the learner: in the list when it was there, at the same place in the same
  // window and at its first button in another.
  const same = view.waiting?.name === view.listed;
  view.listed = view.waiting?.name ?? null;
  if (focused >= 0 && buttons.length) buttons[same ? Math.min(focused, buttons.length - 1) : 0].focus();
}

// ---------------------------------------------------------------------------------------------
// The run

// Reads what the player streamed since the last rest; true when it said anything.
function takeLines() {
  const text = view.player?.takeText() ?? '';
  const {said, waits, any} = readStream(text);
  for (const item of said) if (item.kind === 'window' && item.name) view.windows.set(item.name, item);
  if (said.length) {
    view.announced = said;
    renderSaid(said);
    speakIfReading(said);
  }
  // Lines drawn and no wait listed: the same wait goes on (a reminder drawn inside it).
  if (waits.length) view.waiting = waits.at(-1);
  return any;
}

let reading = false;

// Speech comes only when a learner asks for it: its module is fetched then.
function speak(pieces) {
  if (!('speechSynthesis' in globalThis)) return false;
  import('./speech.js').then((speech) => speech.speak(pieces)).catch(() => {});
  return true;
}

function speakIfReading(said) {
  if (reading) speak(spokenPieces(said));
}

// Speaks each newly drawn window as it comes (true), or only when asked (false).
export function setReadingAloud(on) {
  reading = on;
}

// Stops reading aloud.
export function hush() {
  globalThis.speechSynthesis?.cancel();
}

// Reads the window the player waits on (its title, lines and choices), or else what came last.
export function readCurrent() {
  const shown = view.waiting && view.windows.get(view.waiting.name);
  const pieces = spokenPieces(shown ? [shown] : view.announced);
  for (const choice of view.waiting?.choices ?? []) pieces.push(...runsOf(choiceWords(choice), choice.dir));
  return speak(pieces);
}

// A new run's player: `player` is {input(line), takeText(), toolbar: [null, [X1, Y1, X2, Y2] ×3],
// mainScreen: the main background's file, clicks: false when it runs without a mouse}.
export function startRun(player) {
  Object.assign(view, {player, windows: new Map(), waiting: null, rest: false, sent: false, dragging: false, chosen: null,
    mainScreenUp: false, announced: [], listed: null, given: []});
  $('seen').replaceChildren();
  renderButtons();
}

// The player rests in a pointer read: what it said since comes to the page.
export function rested() {
  if (!view.player) return;
  const said = takeLines();
  const changed = said || view.sent || !view.rest;
  view.rest = true;
  view.sent = false;
  if (changed) renderButtons();
  ++view.rests;
}

// The run has ended: its last words are read, and nothing waits any more.
export function ended() {
  if (view.player) takeLines();
  Object.assign(view, {player: null, waiting: null, rest: false});
  renderButtons();
}

// The pick wait drags the chosen item's picture (true) or has stopped.
export function dragging(on) {
  view.dragging = on;
}

// A trace line of the run: a full-screen picture ends whatever wait was listed (the windows are
// gone; a wait it brings is listed anew), and says whether the toolbar is on the screen.
export function traced(line) {
  if (!line.startsWith('picture ') || !view.player) return;
  view.mainScreenUp = line.slice(8) === view.player.mainScreen;
  view.waiting = null;
}

// Says the page's words again in the language now.
export function relabel() {
  renderButtons();
}

// What the page has read of the player: for the tests.
export function seenState() {
  return {rests: view.rests, waiting: view.waiting?.name ?? null, dragging: view.dragging,
    windows: Array.from(view.windows.keys()), given: view.given.slice()};
}
