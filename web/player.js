// The player's code: its WebAssembly, fetched and compiled while it downloads (the page follows
// how far it has come), its glue script, the picture reader with which the page shows a
// course's opening picture before the player has arrived, and the course file reader, fetched
// only when a course file is opened.
import {tr} from './lang.js';

const kPlayerWasm = 'slate.wasm';
const kPlayerScript = 'slate.js';
const kPictureWasm = 'slate-picture.wasm';
const kArchiveWasm = 'slate-archive.wasm';
const kWasmType = 'application/wasm';

// How much of the player has arrived: `loaded` bytes of `total` (0 when the size is not known).
export const download = {loaded: 0, total: 0, done: false};
const downloadWatchers = new Set();

// Calls `watch(download)` whenever more of the player has arrived.
export function watchDownload(watch) {
  downloadWatchers.add(watch);
  watch(download);
}

function tell() {
  for (const watch of downloadWatchers) watch(download);
}

// The player's size: the build writes it into the page; a server that sends the file as it is
// says it too.
function playerSize(response) {
  const written = Number(document.querySelector('meta[name="slate-player-bytes"]')?.content);
  if (written > 0) return written;
  const sent = Number(response.headers.get('Content-Length'));
  return response.headers.get('Content-Encoding') || !(sent > 0) ? 0 : sent;
}

// The response's body counted into `download` as it passes, for the compiler that reads it.
function counted(response) {
  download.total = playerSize(response);
  const counter = new TransformStream({
    transform(chunk, controller) {
      download.loaded += chunk.length;
      tell();
      controller.enqueue(chunk);
    },
    flush() {
      download.done = true;
      tell();
    },
  });
  return new Response(response.body.pipeThrough(counter), {headers: {'Content-Type': kWasmType}});
}

async function compilePlayer() {
  const response = await fetch(kPlayerWasm);
  if (!response.ok) throw new Error(tr('%s cannot be fetched (HTTP %d)', kPlayerWasm, response.status));
  try {
    return await WebAssembly.compileStreaming(counted(response));
  } catch {
    // A browser without streaming compilation still compiles the bytes (the browser's cache
    // has them by now).
    const bytes = await (await fetch(kPlayerWasm)).arrayBuffer();
    download.loaded = bytes.byteLength;
    download.done = true;
    tell();
    return WebAssembly.compile(bytes);
  }
}

// The compiled player, asked for as soon as the page runs.
export const compiledPlayer = compilePlayer();
compiledPlayer.catch(() => {});

let playerScript = null;

// The glue script, which defines createSlate; run once, when the first run needs it.
export function loadPlayerScript() {
  playerScript ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = kPlayerScript;
    script.onload = resolve;
    script.onerror = () => reject(new Error(tr('%s cannot be loaded', kPlayerScript)));
    document.head.append(script);
  });
  return playerScript;
}

// What a reader of the page's own (a WebAssembly file without a runtime: the picture reader,
// the course file reader) imports: the calls through its function table that its C++ makes
// (nothing it reaches throws, so they need no catching), the place for the high half of a
// 64-bit result and the news that its memory grew; any other import it calls is a fault.
function readerImports(file, table) {
  let high = 0;
  const env = {
    getTempRet0: () => high,
    setTempRet0: (value) => { high = value; },
    emscripten_notify_memory_growth: () => {},
  };
  const fault = (module, name) => () => { throw new Error(`${file} called ${module}.${name}`); };
  const imports = (module) => new Proxy(module === 'env' ? env : {}, {
    get: (known, name) => known[name] ?? (String(name).startsWith('invoke_')
      ? (index, ...args) => table().get(index)(...args) : fault(module, String(name))),
  });
  return {env: imports('env'), wasi_snapshot_preview1: imports('wasi_snapshot_preview1')};
}

// The exports of the reader `file`, fetched, instantiated and initialized, and a view of its
// memory as it is now (it may grow at any call).
async function startReader(file) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(tr('%s cannot be fetched (HTTP %d)', file, response.status));
  let api = null;
  const {instance} = await WebAssembly.instantiate(await response.arrayBuffer(),
    readerImports(file, () => api.__indirect_function_table));
  api = instance.exports;
  api._initialize();
  return {api, memory: () => new Uint8Array(api.memory.buffer)};
}

let pictureReader = null;

// The reader of opening pictures: {name, read(bytes)}, the file name of a course's opening
// picture and the screen's RGBA pixels of a picture file's bytes (null when too large).
export function openingPictureReader() {
  pictureReader ??= startReader(kPictureWasm).then(({api, memory}) => {
    const nameAt = api.slate_picture_opening_name();
    const name = new TextDecoder().decode(memory().subarray(nameAt, memory().indexOf(0, nameAt)));
    const read = (bytes) => {
      if (bytes.length > api.slate_picture_capacity()) return null;
      memory().set(bytes, api.slate_picture_input());
      const rgba = api.slate_picture_decode(bytes.length);
      return memory().slice(rgba, rgba + api.slate_picture_rgba_bytes());
    };
    return {name, read};
  });
  return pictureReader;
}

let archiveReader = null;

// The reader of course files, fetched the first time a course file is opened (the player has
// no zip reader of its own): {read(bytes, language)}, the player's answer for a course file's
// bytes in the language of that code ('he', 'en'), as the player's module takes it
// (Module.courseFileReader). A failed fetch is tried again at the next course file.
export function courseFileReader() {
  if (archiveReader) return archiveReader;
  const started = startReader(kArchiveWasm).then(({api, memory}) => ({
    read(bytes, language) {
      try {
        const code = new TextEncoder().encode(language).subarray(0, api.slate_archive_language_bytes() - 1);
        memory().set([...code, 0], api.slate_archive_language());
        const input = api.slate_archive_input(bytes.length);
        memory().set(bytes, input);
        const answer = api.slate_archive_read();
        return memory().slice(answer, answer + api.slate_archive_answer_bytes());
      } catch (e) {
        // A reader that stopped (out of memory) is not used again: the next course file gets
        // a new one.
        forget();
        throw e;
      }
    },
  }));
  const forget = () => {
    if (archiveReader === started) archiveReader = null;
  };
  started.catch(forget);
  archiveReader = started;
  return started;
}
