#!/usr/bin/env node
// Serves a folder (the page's deploy folder, build-web/site/) on 127.0.0.1 and prints its
// address as the first line of output. Plain static files, as a site's server would give the
// page: only the regular files under the folder (a link is followed while it stays inside), the
// precompressed copy beside a file (NAME.br, NAME.gz) when the browser accepts its encoding,
// validators on every answer (ETag, Last-Modified) and 304 for a copy the browser still holds.
// Only requests that name this server by its loopback address are answered, so that a page of
// another site cannot reach it through a name that it points at 127.0.0.1.
// Usage: node scripts/serve-web.mjs [--log] [DIR] [PORT]   (PORT 0: any free port; default 8000)
//   --log: a line on standard output for every answer: the method, the path (as JSON) and the status
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

const kHost = '127.0.0.1';
const args = process.argv.slice(2);
const log = args[0] === '--log';
if (log) args.shift();
const root = path.resolve(args[0] || 'build-web/site');
// Links are followed only while they stay inside the folder: what the folder's real path holds.
let realRoot;
try {
  realRoot = await fs.realpath(root);
} catch (e) {
  console.error(`serve-web: ${root}: ${e.code === 'ENOENT' ? 'no such folder (run make web)' : e.message}`);
  process.exit(1);
}
const port = Number(args[1] ?? 8000);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve-web: ${args[1]} is not a port number (0 to 65535)`);
  process.exit(64);
}
const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};
// The precompressed copies, best first: the suffix beside the file and its Content-Encoding.
const kEncodings = [{suffix: '.br', name: 'br'}, {suffix: '.gz', name: 'gzip'}];
// Every answer: no guessing of types, and a copy kept by the browser is checked before use.
const kCommonHeaders = {'X-Content-Type-Options': 'nosniff', 'Cache-Control': 'no-cache'};

class Refusal extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

// True when `file` (a real path) is the folder or lies under it.
function inside(file) {
  return file === realRoot || file.startsWith(realRoot + path.sep);
}

// True when the Host header names this server by its loopback address, `127.0.0.1` or
// `localhost`, with any port (a name that another site points at the address is refused
// whatever its port; the port itself may be a forwarder's).
function hostIsOurs(host) {
  return typeof host === 'string' && /^(localhost|127\.0\.0\.1)(:\d{1,5})?$/i.test(host.trim());
}

// The request's path, or null when the request line names no path this server can read.
function requestPath(rawUrl) {
  try {
    return new URL(rawUrl, `http://${kHost}`).pathname;
  } catch {
    return null;
  }
}

// The file under `root` that a request path names, or null when it would leave `root`.
function fileFor(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// The regular file a path names inside the folder (a folder's index.html), with its status;
// null when there is none, or when it is a link leading out, a pipe or a device.
async function regularFile(named) {
  try {
    let file = await fs.realpath(named);
    let stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = await fs.realpath(path.join(file, 'index.html'));
      stat = await fs.stat(file);
    }
    return inside(file) && stat.isFile() ? {file, stat} : null;
  } catch {
    return null;
  }
}

// The encodings the browser takes, from its Accept-Encoding header ("br;q=0" refuses br).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// What to send for the file: its best precompressed copy that the browser takes, or the file.
async function variantOf(found, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  for (const encoding of kEncodings) {
    if (!takes.has(encoding.name) && !takes.has('*')) continue;
    const copy = await regularFile(found.file + encoding.suffix);
    if (copy) return {...copy, encoding: encoding.name};
  }
  return {...found, encoding: null};
}

// A validator of the bytes sent: their size and time, which change whenever a build writes them.
function entityTag(stat, encoding) {
  return `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
}

// True when the browser's copy (If-None-Match, else If-Modified-Since) is still the file's.
function stillFresh(request, tag, stat) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) return tags.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === tag || t === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return Number.isFinite(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

async function answer(request, response) {
  if (!hostIsOurs(request.headers.host)) throw new Refusal(421, 'this server answers only for its own address');
  if (request.method !== 'GET' && request.method !== 'HEAD') throw new Refusal(405, 'only GET and HEAD');
  const urlPath = requestPath(request.url);
  if (urlPath === null) throw new Refusal(400, 'bad request');
  const named = fileFor(urlPath);
  if (!named) throw new Refusal(404, 'not found');
  const found = await regularFile(named);
  if (!found) throw new Refusal(404, 'not found');
  const sent = await variantOf(found, request.headers['accept-encoding']);
  const tag = entityTag(sent.stat, sent.encoding);
  const headers = {
    ...kCommonHeaders,
    'Content-Type': kTypes[path.extname(found.file).toLowerCase()] || 'application/octet-stream',
    ETag: tag,
    'Last-Modified': new Date(sent.stat.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  if (stillFresh(request, tag, sent.stat)) {
    response.writeHead(304, headers);
    return response.end();
  }
  response.writeHead(200, {...headers, 'Content-Length': sent.stat.size});
  if (request.method === 'HEAD') return response.end();
  // A file that goes away while it is sent ends the answer short, not the server.
  createReadStream(sent.file).on('error', () => response.destroy()).pipe(response);
}

const server = createServer((request, response) => {
  if (log) {
    response.on('finish', () => console.log(`${request.method} ${JSON.stringify(request.url)} ${response.statusCode}`));
  }
  answer(request, response).catch((e) => {
    const status = e instanceof Refusal ? e.status : 500;
    if (response.headersSent) return response.destroy();
    response.writeHead(status, {...kCommonHeaders, 'Content-Type': 'text/plain; charset=utf-8'});
    response.end(`${e instanceof Refusal ? e.message : 'the server could not read the file'}\n`);
  });
});
// A request that is not HTTP at all is answered 400 by node and the connection closed.
server.on('clientError', (e, socket) => {
  if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
});
server.on('error', (e) => {
  console.error(`serve-web: ${e.message}`);
  process.exit(1);
});
server.listen(port, kHost, () => {
  console.log(`http://${kHost}:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
