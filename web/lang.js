// The page's own words in the learner's language: every word the page says is written in English
// inside tr() (trn() where a count chooses the form, trMark() where a message is kept to be said
// later), which xgettext extracts into the catalogs of po/ beside the player's own messages. The
// build puts each catalog's page words into index.html (cmake/web/page_words.cpp); a page without
// them (a test in node) speaks the English of the sources.
//
// The language: the URL's lang=CODE, else the one the learner chose last on this browser, else the
// first of the browser's languages the page speaks, else English, as the player's locale rule.

// The learner's choice, kept on this browser.
const kChoiceKey = 'slate-language';
const kEnglish = 'en';
// The counts whose forms the build wrote down; past them the last hundred repeats.
const kPluralTable = 200;

const catalogs = readCatalogs();
const listeners = new Set();
let current = chooseLanguage();

function readCatalogs() {
  if (typeof document === 'undefined') return {};
  try {
    return JSON.parse(document.getElementById('slate-words')?.textContent || '{}');
  } catch {
    return {};
  }
}

function known(code) {
  return Object.hasOwn(catalogs, code) || code === kEnglish;
}

// The page's language for a browser's language tag ("he-IL"): its first part, when the page
// speaks it.
function tagLanguage(tag) {
  const code = String(tag || '').toLowerCase().split('-')[0];
  return known(code) ? code : null;
}

function storedChoice() {
  try {
    return globalThis.localStorage?.getItem(kChoiceKey) ?? null;
  } catch {
    return null;
  }
}

function chooseLanguage() {
  const asked = typeof location === 'undefined' ? null : new URLSearchParams(location.search).get('lang');
  for (const candidate of [asked, storedChoice()]) {
    if (candidate && known(candidate)) return candidate;
  }
  const tags = typeof navigator === 'undefined' ? [] : navigator.languages || [navigator.language];
  for (const tag of tags) {
    const code = tagLanguage(tag);
    if (code) return code;
  }
  return kEnglish;
}

// The text of `entry` for the count `n`: a text, or one text a form.
function formFor(code, entry, n) {
  if (!Array.isArray(entry)) return entry;
  const table = catalogs[code]?.plural || '';
  const count = Math.max(0, Math.floor(Number(n) || 0));
  const at = count < kPluralTable ? count : kPluralTable / 2 + (count % 100);
  return entry[Number(table[at] ?? 0)] ?? entry[0];
}

// Fills a message's directives as the player's messages are filled: %s and %d in order, %N$s by
// number, %% a percent sign.
export function format(message, args) {
  let next = 0;
  return String(message).replace(/%(?:(\d+)\$)?([sd%])/g, (all, number, kind) => {
    if (kind === '%') return '%';
    const value = args[number ? Number(number) - 1 : next++];
    return value === undefined ? all : String(value);
  });
}

// In a language written right to left, a text filled in (a file name, a URL, English words) is
// isolated, so that it keeps its own order inside the sentence: "/courses/demo" stays so.
function isolated(args) {
  if (direction() !== 'rtl') return args;
  return args.map((a) => (typeof a === 'number' ? a : `\u2068${a}\u2069`));
}

// The message `msgid` in the page's language, its directives filled with `args`.
export function tr(msgid, ...args) {
  const entry = catalogs[current]?.words?.[msgid];
  return format(entry === undefined ? msgid : formFor(current, entry, 1), isolated(args));
}

// The form of a message for the count n, its first directive filled in with n, the rest with `args`.
export function trn(singular, plural, n, ...args) {
  const entry = catalogs[current]?.words?.[singular];
  const text = entry === undefined ? (n === 1 ? singular : plural) : formFor(current, entry, n);
  return format(text, [n, ...isolated(args)]);
}

// Marks a message for the catalogs where it is kept before it is said: tr(kept) says it.
export function trMark(msgid) {
  return msgid;
}

// The page's language now, its code.
export function language() {
  return current;
}

// Every language the page speaks, its codes in the catalogs' order.
export function languages() {
  const codes = Object.keys(catalogs);
  return codes.length ? codes : [kEnglish];
}

// The way a language is written: 'rtl' or 'ltr'.
export function direction(code = current) {
  return catalogs[code]?.dir === 'rtl' ? 'rtl' : 'ltr';
}

// A language's name in itself ("עברית"), for the switch between them.
export function languageName(code) {
  // TRANSLATORS: the name of the catalog's own language, in that language (Hebrew: עברית).
  const own = trMark('English');
  return catalogs[code]?.words?.[own] ?? (code === kEnglish ? own : code);
}

// Speaks `code` from now on, remembered on this browser; `listen` functions hear of it.
export function setLanguage(code) {
  if (!known(code) || code === current) return;
  current = code;
  try {
    globalThis.localStorage?.setItem(kChoiceKey, code);
  } catch {
    // a browser that keeps nothing: the choice lasts for this page
  }
  for (const listen of listeners) listen(code);
}

// Calls `listen(code)` whenever the language changes.
export function onLanguage(listen) {
  listeners.add(listen);
}
