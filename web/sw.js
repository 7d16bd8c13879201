// Keeps the page, the player and the bundled course for use offline. Answers come from the
// network while there is one (so that a new version shows at once) and from the cache when
// there is none.
const kCache = 'slate-page';
const kShell = ['./', 'index.html', 'page.js', 'course.js', 'speaker.js', 'style.css', 'slate.js', 'slate.wasm'];
const kDemo = 'courses/demo/';

async function precache() {
  const cache = await caches.open(kCache);
  await cache.addAll(kShell);
  const list = await fetch(kDemo + 'files.txt');
  if (!list.ok) return;
  const text = await list.clone().text();
  await cache.put(kDemo + 'files.txt', list);
  const names = text.split(/\r?\n/).map((line) => line.trim()).filter((line) => line && !line.startsWith('#'));
  await cache.addAll(names.map((name) => kDemo + encodeURIComponent(name)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
