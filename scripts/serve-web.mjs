#!/usr/bin/env node
// Serves a folder (the browser build, build-web/) on 127.0.0.1 and prints its address as the
// first line of output. Plain static files: what any web server would do for the page.
// Usage: node scripts/serve-web.mjs [DIR] [PORT]   (PORT 0: any free port; default 8000)
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

const root = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] ?? 8000);
const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};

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
  let file = fileFor(url.pathname);
  try {
    if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) throw new Error('refused');
    let stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = path.join(file, 'index.html');
      stat = await fs.stat(file);
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') return response.end();
    createReadStream(file).pipe(response);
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
