// Debian's chromium, started headless for the page's tests and measurements with a fresh
// profile that is removed afterwards. playwright-core drives it; no browser is downloaded.
// axe-core checks what it shows.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The violations of axe-core's rules on the page as it stands, one line each.
export async function axeViolations(page) {
  await page.addScriptTag({path: axePath});
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

// The chromium to drive: SLATE_CHROMIUM, else the one on PATH.
export function chromiumPath() {
  if (process.env.SLATE_CHROMIUM) return process.env.SLATE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (run scripts/install-web-deps.sh, or set SLATE_CHROMIUM)');
}

// The machine's network is closed and the run must not phone home: no QUIC, no background
// fetches, no component updates, no sync. The sandbox needs a user other than root.
export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// A browser context in a fresh profile (context.profile); close() also removes the profile.
export async function launch(options = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'slate-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(),
    viewport: {width: 1000, height: 760},
    ...options,
  });
  context.profile = profile;
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return context;
}
