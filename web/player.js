// The player's code: its WebAssembly, fetched and compiled while it downloads (the page follows
// how far it has come), its glue script, and the picture reader with which the page shows a
// course's opening picture before the player has arrived.
import {tr} from './lang.js';

const kPlayerWasm = 'slate.wasm';
const kPlayerScript = 'slate.js';
const kPictureWasm = 'slate-picture.wasm';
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

// What the picture reader imports: the calls through its function table that its C++ makes
// (nothing it reaches throws, so they need no catching) and the place for the high half of a
// 64-bit result; any other import it calls is a fault.
function pictureImports(table) {
  let high = 0;
  const env = {
    getTempRet0: () => high,
    setTempRet0: (value) => { high = value; },
  };
  const fault = (module, name) => () => { throw new Error(`${kPictureWasm} called ${module}.${name}`); };
  const imports = (module) => new Proxy(module === 'env' ? env : {}, {
    get: (known, name) => known[name] ?? (String(name).startsWith('invoke_')
      ? (index, ...args) => table().get(index)(...args) : fault(module, String(name))),
  });
  return {env: imports('env'), wasi_snapshot_preview1: imports('wasi_snapshot_preview1')};
}

let pictureReader = null;

// The reader of opening pictures: {name, read(bytes)}, the file name of a course's opening
// picture and the screen's RGBA pixels of a picture file's bytes (null when too large).
export function openingPictureReader() {
  pictureReader ??= (async () => {
    const response = await fetch(kPictureWasm);
    if (!response.ok) throw new Error(tr('%s cannot be fetched (HTTP %d)', kPictureWasm, response.status));
    let exports = null;
    const {instance} = await WebAssembly.instantiate(await response.arrayBuffer(),
      pictureImports(() => exports.__indirect_function_table));
    exports = instance.exports;
    const api = instance.exports;
    api._initialize();
    const memory = () => new Uint8Array(api.memory.buffer);
    const nameAt = api.slate_picture_opening_name();
    const name = new TextDecoder().decode(memory().subarray(nameAt, memory().indexOf(0, nameAt)));
    const read = (bytes) => {
      if (bytes.length > api.slate_picture_capacity()) return null;
      memory().set(bytes, api.slate_picture_input());
      const rgba = api.slate_picture_decode(bytes.length);
      return memory().slice(rgba, rgba + api.slate_picture_rgba_bytes());
    };
    return {name, read};
  })();
  return pictureReader;
}
