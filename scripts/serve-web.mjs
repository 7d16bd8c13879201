#!/usr/bin/env node
// Serves a folder (the browser build, build-web/) on 127.0.0.1 and prints its address as the
// first line of output. Plain static files: what any web server would do for the page, and
// only the regular files under the folder (a link is followed while it stays inside).
// Usage: node scripts/serve-web.mjs [DIR] [PORT]   (PORT 0: any free port; default 8000)
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

const root = path.resolve(process.argv[2] || 'build-web');
// Links are followed only while they stay inside the folder: what the folder's real path holds.
let realRoot;
try {
  realRoot = await fs.realpath(root);
} catch (e) {
  console.error(`serve-web: ${root}: ${e.code === 'ENOENT' ? 'no such folder' : e.message}`);
  process.exit(1);
}
const port = Number(process.argv[3] ?? 8000);
const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};

// True when `file` (a real path) is the folder or lies under it.
function inside(file) {
  return file === realRoot || file.startsWith(realRoot + path.sep);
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

const server = createServer(async (request, response) => {
  const url = new URL(request.url, 'http://localhost');
  const named = fileFor(url.pathname);
  try {
    if (!named || (request.method !== 'GET' && request.method !== 'HEAD')) throw new Error('refused');
    // A link that leads out of the folder, a pipe or a device is not one of the page's files.
    let file = await fs.realpath(named);
    let stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = await fs.realpath(path.join(file, 'index.html'));
      stat = await fs.stat(file);
    }
    if (!inside(file) || !stat.isFile()) throw new Error('refused');
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') return response.end();
    // A file that goes away while it is sent ends the answer short, not the server.
    createReadStream(file).on('error', () => response.destroy()).pipe(response);
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'});
    response.end('not found\n');
  }
});

server.on('error', (e) => {
  console.error(`serve-web: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
