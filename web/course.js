// A course's files for the player, from a folder URL with its file list, from a folder the
// learner picks or drops, from loose files, or from a course file (a .zip or .slate archive of a
// course folder: fetched, picked or dropped). A course is {name, files, skipped}: the folder's
// name (which the player shows, as it shows a folder's name on the desktop), a Map of relative
// path to bytes, and the names of the files left out because the player could never open them
// (hidden files, names that are no path of the course). A course file's course is its name and
// a CourseFile, which the player opens itself with every check of an archive (its names, sizes,
// damage, and the same files left out). Courses come from strangers: names are checked before
// they reach the player's file system, and a course may not be larger than the limits below.
import {tr, trn} from './lang.js';

// More than any course of the era had; a folder beyond it is not a course.
export const kMaxFiles = 4096;
export const kMaxBytes = 64 * 1024 * 1024;
// The list beside a course folder: one file name a line, '/' between folders.
export const kFileList = 'files.txt';
// The shared definitions file every course holds: its presence (in any letter case) makes a
// folder a course.
export const kSharedFile = 'QKEXP.DEF';
// The name of a course whose folder has none that can be used (loose files, a site's root).
export const kUnnamedCourse = 'course';
// The deepest a course file may lie below its folder.
export const kMaxDepth = 16;
// Files that systems put into folders and hide from their users; lessons never name them.
const kSystemFiles = new Set(['thumbs.db', 'desktop.ini', 'icon\r']);
// How many skipped names the one line about them shows.
const kSkippedShown = 3;

export class CourseError extends Error {}

// The extensions of a course file, in lower case.
const kCourseFileExtensions = ['.zip', '.slate'];

// Whether a file name is a course file's.
export function isCourseFileName(name) {
  const lower = String(name).toLowerCase();
  return kCourseFileExtensions.some((extension) => lower.endsWith(extension) && lower.length > extension.length);
}

// A course file's bytes: written as one file where a folder would stand, and opened by the player
// as an archive, never unpacked here.
export class CourseFile extends Map {
  constructor(bytes) {
    super([['', bytes]]);
  }
}

// The course of a course file named `name`.
function courseFileCourse(name, bytes) {
  return {name: folderName(name), files: new CourseFile(bytes), skipped: []};
}

// The path of a course file as the player will see it under its course folder, or null when
// the name could climb out or is not a plain relative path.
export function cleanPath(name) {
  const parts = String(name).replace(/\\/g, '/').split('/');
  if (parts.length === 0 || parts.length > kMaxDepth) return null;
  for (const part of parts) {
    if (part === '' || part === '.' || part === '..' || part.length > 255 || /[\x00-\x1f]/.test(part)) return null;
  }
  return parts.join('/');
}

// A folder's name as the player's file system may hold it: one plain path part.
export function folderName(name) {
  const clean = cleanPath(name);
  return clean && !clean.includes('/') ? clean : kUnnamedCourse;
}

// The name of the course folder at a URL: the last part of its path.
export function urlFolderName(url, base) {
  const parts = folderUrl(url, base).pathname.split('/').filter(Boolean);
  try {
    return folderName(decodeURIComponent(parts.at(-1) ?? ''));
  } catch {
    return kUnnamedCourse;
  }
}

// The course, when its folder holds the shared definitions file; else the one line that says
// it is not a course (`source` names where it came from).
export function requireCourse(course, source) {
  if (course.files instanceof CourseFile) return course;
  for (const path of course.files.keys()) {
    if (path.toUpperCase() === kSharedFile) return course;
  }
  throw new CourseError(tr('%s is not a course folder (it holds no %s)', source, kSharedFile));
}

// True for a file or folder that its system hides: a name with a leading dot (.DS_Store, .git),
// or one of the files systems keep in every folder (Thumbs.db, desktop.ini, a Mac's Icon\r).
export function isHidden(part) {
  return part.startsWith('.') || kSystemFiles.has(part.toLowerCase());
}

// The path of a course file as the player will see it, or null when the player could never
// open it: a hidden file or one in a hidden folder, or a name that is no plain relative path.
export function usablePath(name) {
  const clean = cleanPath(name);
  return clean && !clean.split('/').some(isHidden) ? clean : null;
}

// A name as one line may show it: control characters written as escapes, long names cut.
export function printableName(name, longest = 60) {
  const shown = String(name).replace(/[\x00-\x1f\x7f]/g, (c) =>
    ({'\r': '\\r', '\n': '\\n', '\t': '\\t'}[c] || `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`));
  return shown.length > longest ? `${shown.slice(0, longest - 1)}…` : shown;
}

// The one short line that says which files were left out, or null when none was.
export function skippedLine(skipped) {
  if (skipped.length === 0) return null;
  const names = skipped.slice(0, kSkippedShown).map((name) => printableName(name, 40)).join(', ');
  const rest = skipped.length - kSkippedShown;
  const shown = rest > 0 ? tr('%1$s and %2$d more', names, rest) : names;
  return trn('Left out %d file the player cannot open: %s.', 'Left out %d files the player cannot open: %s.', skipped.length,
    shown);
}

function tooManyFiles() {
  return new CourseError(tr('the course has more than %d files', kMaxFiles));
}

// The names of a file list: blank lines and '#' comments are skipped.
export function parseFileList(text) {
  return text.split(/\r?\n/).map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('#'));
}

// What may still be read of a course: shared by the files read at once, so that a course too
// large is refused before it fills the memory, whatever the files claim to be.
function byteBudget() {
  return {left: kMaxBytes};
}

function spend(budget, bytes) {
  budget.left -= bytes;
  if (budget.left < 0) throw new CourseError(tr('the course is larger than %d MB', kMaxBytes / 1048576));
}

async function fetchBytes(url, budget) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new CourseError(tr('cannot fetch %s (%s)', url, e.message));
  }
  if (!response.ok) throw new CourseError(tr('cannot fetch %s (HTTP %d)', url, response.status));
  if (!response.body) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  try {
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      spend(budget, value.length);
      chunks.push(value);
      length += value.length;
    }
  } catch (e) {
    reader.cancel().catch(() => {});
    throw e instanceof CourseError ? e : new CourseError(tr('cannot fetch %s (%s)', url, e.message));
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The folder URL with a closing '/', so that file names resolve inside it.
export function folderUrl(url, base) {
  const folder = new URL(url, base);
  if (!folder.pathname.endsWith('/')) folder.pathname += '/';
  folder.search = '';
  folder.hash = '';
  return folder;
}

// Fetches the course in the folder at `url` (relative to `base`): its file list, then every
// file on it at once, those for which `first(path)` (which may be a promise) holds before the
// others (a browser fetches only a few at a time). `listed(paths)` is called with the paths
// once they all have been asked for, and `arrived(path, bytes)` as each file comes in.
export async function fetchCourse(url, base, {first = () => false, listed = () => {}, arrived = () => {}} = {}) {
  const budget = byteBudget();
  const address = new URL(url, base);
  if (isCourseFileName(address.pathname)) {
    address.hash = '';
    const fetching = fetchBytes(address, budget);
    listed([]);
    return courseFileCourse(urlFolderName(url, base), await fetching);
  }
  const folder = folderUrl(url, base);
  const listBytes = await fetchBytes(new URL(kFileList, folder), budget);
  const names = parseFileList(new TextDecoder().decode(listBytes));
  if (names.length === 0) throw new CourseError(tr('%s lists no files', new URL(kFileList, folder)));
  const paths = [];
  const skipped = [];
  for (const name of names) {
    const path = usablePath(name);
    if (path) paths.push(path); else skipped.push(name);
  }
  if (paths.length === 0) {
    throw new CourseError(tr('%s names no file the player can open (such as %s)', new URL(kFileList, folder),
      printableName(names[0])));
  }
  if (paths.length > kMaxFiles) throw tooManyFiles();
  const wanted = await first;
  paths.sort((a, b) => Number(wanted(b)) - Number(wanted(a)));
  const fetches = paths.map((path) =>
    fetchBytes(new URL(path.split('/').map(encodeURIComponent).join('/'), folder), budget).then((bytes) => {
      arrived(path, bytes);
      return bytes;
    }));
  listed(paths);
  const files = await Promise.all(fetches);
  return {name: urlFolderName(url, base), files: new Map(paths.map((path, i) => [path, files[i]])), skipped};
}

// Reads the files `found` ({path, file} below the course folder) into a course named `name`,
// leaving out those the player could never open; the budget is spent only on those it keeps.
async function readFiles(found, name) {
  const files = new Map();
  const skipped = [];
  const budget = byteBudget();
  for (const {path, file} of found) {
    const clean = usablePath(path);
    if (!clean) {
      skipped.push(path);
      continue;
    }
    if (files.size >= kMaxFiles) throw tooManyFiles();
    spend(budget, file.size);
    files.set(clean, new Uint8Array(await file.arrayBuffer()));
  }
  return {name, files, skipped};
}

// A course from File objects: a picked folder (whose paths start with the folder's own name,
// left out here) or loose files.
export async function courseFromFiles(fileList) {
  const files = Array.from(fileList);
  if (files.length === 0) throw new CourseError(tr('no files were picked'));
  if (files.length === 1 && isCourseFileName(files[0].name)) {
    const budget = byteBudget();
    spend(budget, files[0].size);
    return courseFileCourse(files[0].name, new Uint8Array(await files[0].arrayBuffer()));
  }
  let name = kUnnamedCourse;
  const found = files.map((file) => {
    const relative = file.webkitRelativePath || file.name;
    if (!relative.includes('/')) return {path: relative, file};
    name = folderName(relative.slice(0, relative.indexOf('/')));
    return {path: relative.slice(relative.indexOf('/') + 1), file};
  });
  return readFiles(found, name);
}

// All files under a dropped directory entry, with their paths below it. A hidden folder (.git)
// or one deeper than a course may be is one skipped name, not read at all.
async function entryFiles(entry, prefix, out) {
  if (out.length > kMaxFiles) throw tooManyFiles();
  const depth = prefix.split('/').length;
  if (entry.isDirectory && prefix !== '' && (isHidden(entry.name) || depth > kMaxDepth)) {
    out.push({path: `${prefix}${entry.name}/`, file: null});
    return;
  }
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    out.push({path: prefix + entry.name, file});
    return;
  }
  const reader = entry.createReader();
  // A directory reader gives its entries in batches until an empty one.
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (batch.length === 0) break;
    for (const child of batch) await entryFiles(child, prefix + entry.name + '/', out);
  }
}

// A course from a drop: one folder (its files below it), or loose files.
export async function courseFromDrop(dataTransfer) {
  const entries = Array.from(dataTransfer.items || [])
    .map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null))
    .filter(Boolean);
  const oneCourseFile = entries.length === 1 && entries[0].isFile && isCourseFileName(entries[0].name);
  if (entries.length === 0 || oneCourseFile) return courseFromFiles(dataTransfer.files || []);
  const found = [];
  for (const entry of entries) await entryFiles(entry, '', found);
  const oneFolder = entries.length === 1 && entries[0].isDirectory;
  const below = found.map(({path, file}) => ({path: oneFolder ? path.slice(path.indexOf('/') + 1) : path, file}));
  const course = await readFiles(below, oneFolder ? folderName(entries[0].name) : kUnnamedCourse);
  if (course.files.size === 0 && course.skipped.length === 0) throw new CourseError(tr('the dropped folder is empty'));
  return course;
}

// Writes the course's files into the player's file system under `root`; a course file is
// written as `root` itself.
export function writeCourse(FS, root, files) {
  if (files instanceof CourseFile) {
    FS.mkdirTree(root.slice(0, root.lastIndexOf('/')) || '/');
    FS.writeFile(root, files.get(''));
    return;
  }
  FS.mkdirTree(root);
  for (const [path, bytes] of files) {
    const parts = path.split('/');
    let dir = root;
    for (const part of parts.slice(0, -1)) {
      dir += '/' + part;
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    FS.writeFile(root + '/' + path, bytes);
  }
}
