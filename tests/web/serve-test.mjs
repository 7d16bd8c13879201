// The page's static server (scripts/serve-web.mjs) gives the files under its folder and
// nothing else: not through '..' however it is written, not through a link that leads out,
// not a device or a pipe, not to a request that names another host. It gives the precompressed
// copy the browser takes, validators, and 304 for a copy the browser holds; a request line it
// cannot read is a 400, never its end.
// Usage: node tests/web/serve-test.mjs
import {spawn, execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const scratch = mkdtempSync(path.join(tmpdir(), 'slate-serve-test-'));
const served = path.join(scratch, 'site');
const outside = path.join(scratch, 'private');
mkdirSync(path.join(served, 'courses', 'demo'), {recursive: true});
mkdirSync(outside);
writeFileSync(path.join(served, 'index.html'), 'the page\n');
writeFileSync(path.join(served, 'courses', 'demo', 'files.txt'), 'QKEXP.DEF\n');
writeFileSync(path.join(outside, 'secret.txt'), 'not for the page\n');
symlinkSync(outside, path.join(served, 'leads-out'));
symlinkSync(path.join(outside, 'secret.txt'), path.join(served, 'secret.txt'));
symlinkSync('courses/demo/files.txt', path.join(served, 'list.txt'));
execFileSync('mkfifo', [path.join(served, 'pipe.txt')]);
// A file with both precompressed copies, one with gzip only, and a brotli copy that leads out.
writeFileSync(path.join(served, 'slate.js'), 'plain\n');
writeFileSync(path.join(served, 'slate.js.br'), 'brotli bytes\n');
writeFileSync(path.join(served, 'slate.js.gz'), 'gzip bytes\n');
writeFileSync(path.join(served, 'page.js'), 'page plain\n');
writeFileSync(path.join(served, 'page.js.gz'), 'page gzip\n');
writeFileSync(path.join(served, 'style.css'), 'css plain\n');
symlinkSync(path.join(outside, 'secret.txt'), path.join(served, 'style.css.br'));

// One request of the raw path (as written, not normalised by a URL parser): status, headers
// and body.
function get(port, rawPath, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, path: rawPath, method, headers}, (res) => {
      let body = '';
      res.setEncoding('latin1');
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body}));
    });
    req.on('error', reject);
    req.setTimeout(3000, () => req.destroy(new Error('no answer in 3 s')));
    req.end();
  });
}

// The server's first answer line to `text` sent as it is on a new connection.
function raw(port, text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    let got = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => {
      got += chunk;
      if (got.includes('\r\n')) {
        resolve(got.split('\r\n')[0]);
        socket.destroy();
      }
    });
    socket.on('end', () => resolve(got.split('\r\n')[0]));
    socket.on('error', reject);
    socket.setTimeout(3000, () => socket.destroy(new Error('no answer in 3 s')));
  });
}

const kPaths = [
  {path: '/', status: 200, body: 'the page\n'},
  {path: '/courses/demo/files.txt', status: 200, body: 'QKEXP.DEF\n'},
  {path: '/list.txt', status: 200, body: 'QKEXP.DEF\n'},  // a link that stays inside
  {path: '/../private/secret.txt', status: 404},
  {path: '/%2e%2e/private/secret.txt', status: 404},
  {path: '/%2E%2E%2Fprivate%2Fsecret.txt', status: 404},
  {path: '/courses/..%2f..%2fprivate/secret.txt', status: 404},
  {path: '/leads-out/secret.txt', status: 404},
  {path: '/secret.txt', status: 404},
  {path: '/pipe.txt', status: 404},
  {path: '/%00', status: 404},
  {path: '/%E0%A4%A', status: 404},
  // A request line whose URL no parser takes.
  {path: 'http://a:99999/', status: 400},
];

// What each Accept-Encoding brings of a file with copies beside it.
const kEncodings = [
  {what: 'brotli first', path: '/slate.js', accept: 'gzip, deflate, br', encoding: 'br', body: 'brotli bytes\n'},
  {what: 'gzip when brotli is not taken', path: '/slate.js', accept: 'gzip, deflate', encoding: 'gzip', body: 'gzip bytes\n'},
  {what: 'a refused brotli', path: '/slate.js', accept: 'br;q=0, gzip', encoding: 'gzip', body: 'gzip bytes\n'},
  {what: 'the file itself without the header', path: '/slate.js', accept: undefined, encoding: undefined, body: 'plain\n'},
  {what: 'gzip when that is the only copy', path: '/page.js', accept: 'br, gzip', encoding: 'gzip', body: 'page gzip\n'},
  {what: 'a copy that leads out is no copy', path: '/style.css', accept: 'br', encoding: undefined, body: 'css plain\n'},
];

const server = spawn('node', [path.join(root, 'scripts/serve-web.mjs'), served, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
let passed = 0;
let failed = 0;

function report(ok, what) {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// Runs one check; a request that fails is the check's failure, not the test's end.
async function check(what, body) {
  try {
    const problem = await body();
    report(!problem, problem ? `${what}: ${problem}` : what);
  } catch (e) {
    report(false, `${what}: ${e.message}`);
  }
}

try {
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(new URL(String(line).trim())));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  const port = Number(address.port);
  for (const c of kPaths) {
    await check(`${c.path}: ${c.status}`, async () => {
      const got = await get(port, c.path);
      if (got.status !== c.status) return `got ${got.status}`;
      if (c.body !== undefined && got.body !== c.body) return `the body was '${got.body}'`;
      if (got.body.includes('not for the page')) return 'a file outside was sent';
      if (got.headers['x-content-type-options'] !== 'nosniff') return 'no X-Content-Type-Options: nosniff';
      return '';
    });
  }
  await check('the server outlives a request line it cannot read', async () => {
    const line = await raw(port, 'GET http://a:99999/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
    const garbage = await raw(port, '\x16\x03\x01 not http\r\n\r\n');
    const hostless = await raw(port, 'GET / HTTP/1.1\r\n\r\n');
    const after = await get(port, '/');
    return line.startsWith('HTTP/1.1 400') && garbage.startsWith('HTTP/1.1 400') && /^HTTP\/1\.1 4\d\d/.test(hostless) &&
      after.status === 200 ? '' : `answers '${line}', '${garbage}', '${hostless}', then ${after.status}`;
  });
  for (const [host, status] of [['localhost', 200], [`localhost:${port}`, 200], [`127.0.0.1:${port}`, 200],
    ['LOCALHOST', 200], ['rebound.example', 421], [`rebound.example:${port}`, 421], [`127.0.0.1:${port + 1}`, 200],
    ['127.0.0.1.example', 421]]) {
    await check(`Host '${host}': ${status}`, async () => {
      const got = await get(port, '/', {Host: host});
      return got.status === status && (status !== 421 || !got.body.includes('the page')) ? '' : `got ${got.status}`;
    });
  }
  for (const c of kEncodings) {
    await check(`${c.path} ${c.what}`, async () => {
      const got = await get(port, c.path, c.accept === undefined ? {} : {'Accept-Encoding': c.accept});
      if (got.body !== c.body) return `the body was '${got.body}'`;
      if (got.headers['content-encoding'] !== c.encoding) return `Content-Encoding ${got.headers['content-encoding']}`;
      if (got.headers.vary !== 'Accept-Encoding') return 'no Vary: Accept-Encoding';
      if (got.headers['content-type'] !== 'text/javascript; charset=utf-8' && !c.path.endsWith('.css')) return `typed ${got.headers['content-type']}`;
      return '';
    });
  }
  await check('a copy the browser holds is a 304, by its ETag or its date, with no body', async () => {
    const first = await get(port, '/slate.js', {'Accept-Encoding': 'br'});
    const tag = first.headers.etag;
    const date = first.headers['last-modified'];
    if (!tag || !date) return `validators: ETag ${tag}, Last-Modified ${date}`;
    const byTag = await get(port, '/slate.js', {'Accept-Encoding': 'br', 'If-None-Match': tag});
    const byDate = await get(port, '/slate.js', {'Accept-Encoding': 'br', 'If-Modified-Since': date});
    const otherEncoding = await get(port, '/slate.js', {'Accept-Encoding': 'gzip', 'If-None-Match': tag});
    const stale = await get(port, '/slate.js', {'Accept-Encoding': 'br', 'If-None-Match': '"an-old-tag"'});
    const problems = [];
    if (byTag.status !== 304 || byTag.body !== '') problems.push(`by ETag ${byTag.status}`);
    if (byDate.status !== 304) problems.push(`by date ${byDate.status}`);
    if (otherEncoding.status !== 200 || otherEncoding.body !== 'gzip bytes\n') problems.push(`another encoding ${otherEncoding.status}`);
    if (stale.status !== 200) problems.push(`an old tag ${stale.status}`);
    return problems.join(', ');
  });
  await check('HEAD gives the headers without the body', async () => {
    const got = await get(port, '/slate.js', {'Accept-Encoding': 'gzip'}, 'HEAD');
    return got.status === 200 && got.body === '' && got.headers['content-length'] === String('gzip bytes\n'.length)
      ? '' : `got ${got.status}, length ${got.headers['content-length']}`;
  });
  await check('other methods are refused', async () => {
    const got = await get(port, '/', {}, 'POST');
    return got.status === 405 ? '' : `got ${got.status}`;
  });
} finally {
  server.kill();
  rmSync(scratch, {recursive: true, force: true});
}
console.log(`serve: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
