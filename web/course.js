// A course's files for the player, from a folder URL with its file list, from a folder the
// learner picks or drops, from loose files, or from a course file (a .zip or .slate archive of a
// course folder, fetched, picked or dropped). A course is {name, files}: the folder's name (which
// the player shows, as it shows a folder's name on the desktop) and a Map of relative path to
// bytes; for a course file, the file's name and a CourseFile, which the player reads itself, with
// every check of an archive. Courses come from strangers: names are checked before they reach the
// player's file system, and a course may not be larger than the limits below.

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

export class CourseError extends Error {}

// The extensions of a course file, in lower case.
const kCourseFileExtensions = ['.zip', '.slate'];

// Whether a file name is a course file's.
export function isCourseFileName(name) {
  const lower = String(name).toLowerCase();
  return kCourseFileExtensions.some((extension) => lower.endsWith(extension) && lower.length > extension.length);
}

// A course file's bytes: written as one file where a folder would stand, and opened by the player
// as an archive (which it checks: names, sizes, damage), never unpacked here.
export class CourseFile extends Map {
  constructor(bytes) {
    super([['', bytes]]);
  }
}

// The course of a course file named `name`.
function courseFileCourse(name, bytes) {
  return {name: folderName(name), files: new CourseFile(bytes)};
}

// The path of a course file as the player will see it under its course folder, or null when
// the name could climb out or is not a plain relative path.
export function cleanPath(name) {
  const parts = String(name).replace(/\\/g, '/').split('/');
  if (parts.length === 0 || parts.length > 16) return null;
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
  throw new CourseError(`${source} is not a course folder (it holds no ${kSharedFile})`);
}

// Adds one file to `course`, keeping to the limit of files.
function addFile(course, path, bytes) {
  const clean = cleanPath(path);
  if (!clean) throw new CourseError(`the course holds a file name that cannot be used: ${path}`);
  if (course.size >= kMaxFiles) throw new CourseError(`the course has more than ${kMaxFiles} files`);
  course.set(clean, bytes);
}

// A picked or dropped file's bytes, within the budget (its size is known before it is read).
async function fileBytes(file, budget) {
  spend(budget, file.size);
  return new Uint8Array(await file.arrayBuffer());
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
  if (budget.left < 0) throw new CourseError(`the course is larger than ${kMaxBytes / 1048576} MB`);
}

async function fetchBytes(url, budget) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new CourseError(`cannot fetch ${url} (${e.message})`);
  }
  if (!response.ok) throw new CourseError(`cannot fetch ${url} (HTTP ${response.status})`);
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
    throw e instanceof CourseError ? e : new CourseError(`cannot fetch ${url} (${e.message})`);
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
// file on it at once; `requested` is called once all of them have been asked for.
export async function fetchCourse(url, base, requested = () => {}) {
  const budget = byteBudget();
  const address = new URL(url, base);
  if (isCourseFileName(address.pathname)) {
    address.hash = '';
    const fetching = fetchBytes(address, budget);
    requested();
    return courseFileCourse(urlFolderName(url, base), await fetching);
  }
  const folder = folderUrl(url, base);
  const listBytes = await fetchBytes(new URL(kFileList, folder), budget);
  const names = parseFileList(new TextDecoder().decode(listBytes));
  if (names.length === 0) throw new CourseError(`${new URL(kFileList, folder)} lists no files`);
  if (names.length > kMaxFiles) throw new CourseError(`the course has more than ${kMaxFiles} files`);
  const paths = names.map((name) => {
    const clean = cleanPath(name);
    if (!clean) throw new CourseError(`${kFileList} names a file that cannot be used: ${name}`);
    return clean;
  });
  const fetches = paths.map((path) =>
    fetchBytes(new URL(path.split('/').map(encodeURIComponent).join('/'), folder), budget));
  requested();
  const files = await Promise.all(fetches);
  const course = new Map();
  paths.forEach((path, i) => addFile(course, path, files[i]));
  return {name: urlFolderName(url, base), files: course};
}

// A course from File objects: a picked folder (whose paths start with the folder's own name,
// left out here) or loose files.
export async function courseFromFiles(fileList) {
  const files = Array.from(fileList);
  if (files.length === 0) throw new CourseError('no files were picked');
  if (files.length === 1 && isCourseFileName(files[0].name)) {
    return courseFileCourse(files[0].name, await fileBytes(files[0], byteBudget()));
  }
  if (files.length > kMaxFiles) throw new CourseError(`the course has more than ${kMaxFiles} files`);
  const course = new Map();
  const budget = byteBudget();
  let name = kUnnamedCourse;
  for (const file of files) {
    const relative = file.webkitRelativePath || file.name;
    const path = relative.includes('/') ? relative.slice(relative.indexOf('/') + 1) : relative;
    if (relative.includes('/')) name = folderName(relative.slice(0, relative.indexOf('/')));
    addFile(course, path, await fileBytes(file, budget));
  }
  return {name, files: course};
}

// All files under a dropped directory entry, with their paths below it.
async function entryFiles(entry, prefix, out) {
  if (out.length > kMaxFiles) throw new CourseError(`the course has more than ${kMaxFiles} files`);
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
  if (entries.length === 0 || (entries.length === 1 && entries[0].isFile && isCourseFileName(entries[0].name))) {
    return courseFromFiles(dataTransfer.files || []);
  }
  const found = [];
  for (const entry of entries) await entryFiles(entry, '', found);
  const oneFolder = entries.length === 1 && entries[0].isDirectory;
  const course = new Map();
  const budget = byteBudget();
  for (const {path, file} of found) {
    const below = oneFolder ? path.slice(path.indexOf('/') + 1) : path;
    addFile(course, below, await fileBytes(file, budget));
  }
  if (course.size === 0) throw new CourseError('the dropped folder is empty');
  return {name: oneFolder ? folderName(entries[0].name) : kUnnamedCourse, files: course};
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
