// Keeps this version of the page, its player and the demo course for use offline, and serves
// them from its cache, so that a visit after the first costs the network nothing but the
// browser's check of this file. The build lists the site's files below with the SHA-256 of
// each: a new build is a new worker, which fetches only the files whose bytes changed and
// takes over once no page of the old version is open. Installing takes the copies the page has
// just fetched from the browser's own cache rather than fetching them again. The files a visit
// fetches only when it needs them (`later`: the course file reader, reading aloud) are kept
// once the page has asked for them, not fetched at the install. Other courses (URLs of the
// learner's choosing) come from the network while there is one, and from a cache of their own
// offline.
const kSite = {version: 'source', files: {}, later: []};

const kPrefix = 'slate-';
const kSiteCache = `${kPrefix}site-${kSite.version}`;
const kCourseCache = `${kPrefix}courses`;
// The page itself is asked for by its folder as often as by its name.
const kPage = 'index.html';

// The site file a URL names (relative to the worker's folder), or null when it is not one.
function siteFile(url) {
  const scope = new URL('./', self.location.href);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name;
  try {
    name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || kPage;
  } catch {
    return null;  // no name of the site's
  }
  return Object.hasOwn(kSite.files, name) ? name : null;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Where a site file may be asked for: the page also by the addresses it was opened at.
async function addressesOf(name) {
  if (name !== kPage) return [name];
  const pages = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
  return [...pages.map((page) => page.url).filter((url) => siteFile(new URL(url)) === kPage), './', kPage];
}

// A copy of `response`, its body read, when its bytes are those of this version's `name`; else null.
async function ofThisVersion(name, response) {
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== kSite.files[name]) return null;
  return new Response(body, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
}

// The bytes of a site file as this version has them: the browser's copy when it is that one
// (the page fetched it moments ago), else the server's. A server that gives other bytes is in
// the middle of an update: the install fails, and the next visit tries again.
async function fetchSiteFile(name) {
  const addresses = await addressesOf(name);
  for (const mode of ['force-cache', 'no-cache']) {
    for (const address of addresses) {
      const response = await fetch(address, {cache: mode}).catch(() => null);
      if (!response || !response.ok) continue;
      const copy = await ofThisVersion(name, response);
      if (copy) return copy;
    }
  }
  throw new Error(`${name}: the server does not have the bytes of this version`);
}

// The file as an earlier version's cache holds it, when its bytes are this version's.
async function keptBefore(name) {
  for (const cacheName of await caches.keys()) {
    if (!cacheName.startsWith(`${kPrefix}site-`) || cacheName === kSiteCache) continue;
    const kept = await (await caches.open(cacheName)).match(name);
    const copy = kept && (await ofThisVersion(name, kept));
    if (copy) return copy;
  }
  return null;
}

// Fills this version's cache with every site file it does not hold yet: from an earlier
// version's cache when the file did not change, else as fetchSiteFile has it; a file for
// later only from an earlier version's cache.
async function install() {
  const cache = await caches.open(kSiteCache);
  for (const name of Object.keys(kSite.files)) {
    if (await cache.match(name)) continue;
    const kept = await keptBefore(name);
    if (kept || !kSite.later.includes(name)) await cache.put(name, kept ?? (await fetchSiteFile(name)));
  }
}

// A site file this version's cache does not hold (one for later): from the network, and kept
// when its bytes are this version's.
async function siteFileNow(request, name) {
  const response = await fetch(request);
  if (!response.ok) return response;
  const copy = await ofThisVersion(name, response.clone());
  if (copy) caches.open(kSiteCache).then((cache) => cache.put(name, copy)).catch(() => {});
  return response;
}

self.addEventListener('install', (event) => {
  // The first worker serves the page that registered it at once; a later one waits until no
  // page of the old version is open, so that a page never mixes the files of two versions.
  event.waitUntil(install().then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kSiteCache && name !== kCourseCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// A course file from the network, kept for offline; from that copy when the network fails.
async function courseFile(request) {
  try {
    const response = await fetch(request);
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCourseCache).then((cache) => cache.put(request, copy)).catch(() => {});
    }
    return response;
  } catch {
    const kept = await caches.match(request, {ignoreSearch: true, cacheName: kCourseCache});
    return kept || Response.error();
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const name = siteFile(url);
  if (name === null) {
    event.respondWith(courseFile(request));
    return;
  }
  event.respondWith(caches.open(kSiteCache).then((cache) => cache.match(name)).then((kept) => kept || siteFileNow(request, name)));
});
