// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: keeps one whole release in a cache of its own, so the game plays
// without a network after the first visit. tools/web/release.sh fills in the release and its
// files. Every file but the SoundFont lives in the release's own folder, and the SoundFont's
// name carries its content's hash, so no cache, this one or the browser's, can hand a page a
// file of another release under the same name. The page is answered from the cache first and
// the network is never asked for a file the cache holds; a new release is fetched whole here,
// in the background, and its page is the one the next visit gets.
const release = '@RELEASE@';
const files = [@FILES@];
const prefix = 'korvalen-';
const cacheName = prefix + release;

const scope = new URL(self.registration.scope);
const page = new URL(release + '/index.html', scope).href;

// A file another release already cached under the same name (the SoundFont) is taken from
// there; the rest is fetched. No name changes in content, so the browser's cache may answer.
async function fill(cache) {
    await Promise.all(files.map(async name => {
        const url = new URL(name, scope).href;
        const known = await caches.match(url);
        if (known) {
            await cache.put(url, known);
            return;
        }
        const response = await fetch(url, {cache: 'force-cache'});
        if (!response.ok)
            throw new Error(`${name}: ${response.status}`);
        await cache.put(url, response);
    }));
}

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        try {
            await fill(cache);
        } catch (error) {
            // A release that cannot be cached whole is not installed at all.
            await caches.delete(cacheName);
            throw error;
        }
        await self.skipWaiting();
    })());
});

// The release before stays too: a page of it still open is answered from its own cache.
self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        const names = (await caches.keys()).filter(name => name.startsWith(prefix) && name !== cacheName);
        const previous = names.length ? names[names.length - 1] : null;
        await Promise.all(names.filter(name => name !== previous).map(name => caches.delete(name)));
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(scope.href))
        return;
    const path = request.url.slice(scope.href.length).replace(/[?#].*$/, '');
    if (request.mode === 'navigate' && (path === '' || path === 'index.html')) {
        event.respondWith(caches.match(page, {cacheName}).then(cached => cached || fetch(request)));
        return;
    }
    event.respondWith(caches.match(request.url, {ignoreSearch: true}).then(cached => cached || fetch(request)));
});
