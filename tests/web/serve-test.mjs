// The page's static server (scripts/serve-web.mjs) gives the files under its folder and
// nothing else: not through '..' however it is written, not through a link that leads out,
// not a device or a pipe.
// Usage: node tests/web/serve-test.mjs
import {spawn, execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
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

// One GET of the raw path (as written, not normalised by a URL parser): status and body.
function get(port, rawPath) {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, path: rawPath, method: 'GET'}, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({status: res.statusCode, body}));
    });
    req.on('error', reject);
    req.setTimeout(3000, () => req.destroy(new Error('no answer in 3 s')));
    req.end();
  });
}

const kCases = [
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
];

const server = spawn('node', [path.join(root, 'scripts/serve-web.mjs'), served, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
let passed = 0;
let failed = 0;
try {
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(new URL(String(line).trim())));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  for (const c of kCases) {
    let got;
    try {
      got = await get(address.port, c.path);
    } catch (e) {
      got = {status: `no answer (${e.message})`, body: ''};
    }
    const ok = got.status === c.status && (c.body === undefined || got.body === c.body) && !got.body.includes('not for the page');
    if (ok) ++passed; else ++failed;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${c.path}: ${got.status}${ok ? '' : `, expected ${c.status}`}`);
  }
} finally {
  server.kill();
  rmSync(scratch, {recursive: true, force: true});
}
console.log(`serve: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
