// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Releases and play without a network, in the browser KORVALEN_BROWSER names. Release A (the
// built site) is served and visited; the server's folder is swapped for release B, made here
// from the same plain files with another title, a mark at the end of every script and a custom
// section in the program; within two visits every file the page runs must be B's, byte for
// byte. Then the server stops, a listener on its port records every connection, and a reload
// plays a round with music: from the service worker's cache alone, asking nothing of anyone.
// In Chromium, the same swap once more with the service worker bypassed and the files kept in
// the browser's cache: never two releases in one page.
// With PULSE_SERVER set, Firefox's offline music is recorded at its null sink "korvalen" and
// must not be silence.
// Usage: node tests/web/offline.mjs PLAIN SITE WORK   (PLAIN: the build's page/, SITE: its site/)
import {execFileSync, spawn} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {browserName, launchBrowser, servePage} from '../../tools/web/page.mjs';

const [plain, siteA, work] = process.argv.slice(2).map(p => path.resolve(p));
const release = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../tools/web/release.sh');
let failures = 0;
const fail = message => {
    console.log(`FAIL (${browserName}): ${message}`);
    failures++;
};
const check = (ok, message) => ok || fail(message);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
async function until(page, predicate, timeoutMs, what, ...args) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const value = await page.evaluate(predicate, ...args).catch(() => false);
        if (value)
            return value;
        if (Date.now() > end) {
            fail(`timed out waiting for ${what}`);
            return false;
        }
        await sleep(50);
    }
}

// Release B: another title, a mark after every script, a custom section after the program.
const plainB = path.join(work, 'plain-b');
const siteB = path.join(work, 'site-b');
fs.rmSync(plainB, {recursive: true, force: true});
fs.rmSync(siteB, {recursive: true, force: true});
fs.cpSync(plain, plainB, {recursive: true});
const index = path.join(plainB, 'index.html');
fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Korvalen</title>', '<title>Korvalen B</title>'));
const scripts = ['korvalen.js', 'libfluidsynth.js', 'js-synthesizer.min.js'];
for (const name of scripts)
    fs.appendFileSync(path.join(plainB, name), `\n;(self.korvalenMarks = self.korvalenMarks || []).push('${name}@B');\n`);
const sectionName = Buffer.from('korvalen-release-b');
const payload = Buffer.concat([Buffer.from([sectionName.length]), sectionName, Buffer.from('B')]);
fs.appendFileSync(path.join(plainB, 'korvalen.wasm'), Buffer.concat([Buffer.from([0, payload.length]), payload]));
fs.cpSync(plainB, siteB, {recursive: true});
const releaseB = execFileSync(release, [siteB], {encoding: 'utf8'}).trim();
const releaseA = fs.readdirSync(siteA).find(name => name.startsWith('release-'));
check(releaseA && releaseB && releaseA !== releaseB, `two releases, not ${releaseA} and ${releaseB}`);

// The served folder, swapped whole from one release to the other.
const served = path.join(work, 'served');
const serve = site => {
    fs.rmSync(served, {recursive: true, force: true});
    fs.cpSync(site, served, {recursive: true});
};
serve(siteA);
let {server, url} = await servePage(served);
const origin = new URL(url).origin;
const browser = await launchBrowser(['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                                     '--autoplay-policy=no-user-gesture-required']);
const page = await browser.newPage();
const elsewhere = [];
page.on('request', request => {
    const u = request.url();
    if (!u.startsWith(origin + '/') && !/^(data|blob):/.test(u))
        elsewhere.push(u);
});
page.on('pageerror', error => fail(`page error: ${error.message}`));
await page.setViewport({width: 1024, height: 768});

const releaseOf = () => page.evaluate(() => document.querySelector('meta[name="korvalen-release"]')?.content);
// A visit: the menu shown and painted.
async function visit(how) {
    await how();
    await until(page, () => typeof korvalen !== 'undefined' && korvalen.calledRun && korvalen._korvalen_shownScreens() === 1,
                20000, 'the menu');
    await until(page, () => {
        const data = document.getElementById('screen').getContext('2d').getImageData(560, 240, 1, 1).data;
        return data[0] + data[1] + data[2] > 0;
    }, 20000, 'the menu painted');
}
// The service worker of a release active, with its cache whole.
const cached = name => until(page, async name => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && !registration.installing && !registration.waiting &&
        navigator.serviceWorker.controller && await caches.has('korvalen-' + name);
}, 30000, `the service worker with ${name} cached`, name);
async function click(x, y) {
    await page.mouse.click(x, y);
    await sleep(100);
    await page.mouse.move(1010, 750);
    await sleep(100);
}

// --- Release A, then B swapped in.
await visit(() => page.goto(url, {waitUntil: 'load'}));
check(await releaseOf() === releaseA, `the first visit runs ${await releaseOf()}, not ${releaseA}`);
await cached(releaseA);
serve(siteB);
let visits = 0;
for (; visits < 2 && await releaseOf() !== releaseB; ++visits) {
    if (visits === 1)
        await cached(releaseB);
    await visit(() => page.reload({waitUntil: 'load'}));
    // A page of A, served from its cache while B is fetched, is A's whole.
    const now = await releaseOf();
    check(now === releaseA || now === releaseB, `visit ${visits + 1} after the swap runs ${now}`);
}
check(await releaseOf() === releaseB, `two visits after the swap the page still runs ${await releaseOf()}`);
console.log(`${browserName}: release B runs from visit ${visits} after the swap`);
check(await page.title() === 'Korvalen B', `B's page has the title "${await page.title()}"`);
// Music on: the synthesizer's scripts and the SoundFont come in too.
await click(562, 356);
await until(page, () => korvalen.kvMusic().playing, 20000, 'the music of B playing');
const marks = await page.evaluate(() => self.korvalenMarks || []);
check(scripts.every(name => marks.includes(`${name}@B`)), `B's scripts ran: ${marks.join(', ')}`);
// Every file the page fetched, as the page gets it now, is B's file.
const used = await page.evaluate(async () => {
    const names = [...new Set(performance.getEntriesByType('resource').map(entry => entry.name))];
    return Promise.all(names.map(async name => {
        const bytes = await (await fetch(name)).arrayBuffer();
        const digest = await crypto.subtle.digest('SHA-256', bytes);
        return [name, Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('')];
    }));
});
const digest = file => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
for (const name of ['korvalen.js', 'korvalen.wasm', 'libfluidsynth.js', 'js-synthesizer.min.js', '7.mid'])
    check(used.some(([u]) => u === `${origin}/${releaseB}/${name}`), `the page of B did not fetch ${releaseB}/${name}`);
for (const [u, hash] of used) {
    const file = path.join(siteB, new URL(u).pathname);
    check(fs.existsSync(file) && digest(file) === hash, `${u} is not B's file`);
}
console.log(`${browserName}: ${used.length} files of the page, each B's`);

// --- Offline: the server gone, its port answering nothing but noting who knocks.
await new Promise(resolve => {
    server.close(resolve);
    server.closeAllConnections();
});
const knocks = [];
const listener = net.createServer(socket => {
    socket.once('data', data => knocks.push(data.toString().split('\r\n')[0]));
    setTimeout(() => socket.destroy(), 50);
});
await new Promise(resolve => listener.listen(new URL(url).port, '127.0.0.1', resolve));
await visit(() => page.reload({waitUntil: 'load'}));
check(await releaseOf() === releaseB, `offline the page runs ${await releaseOf()}`);
await click(562, 356);
await until(page, () => korvalen.kvMusic().playing && korvalen.kvMusic().state === 'running', 20000,
            'the music playing offline');
await click(130, 500); // НАЧАТЬ
await until(page, () => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 180, 640, 240).data;
    for (let i = 0; i < data.length; i += 4)
        if (data[i] > 200 && data[i + 1] < 50 && data[i + 2] < 50)
            return true;
    return false;
}, 5000, 'the ball in flight offline');
// Headless Chromium plays into a sound device of its own, never to the server: its audio graph is checked.
if (process.env.PULSE_SERVER && browserName === 'firefox') {
    // Two seconds of the sink's output: the music's loudness, as root mean square of full scale.
    const recorder = spawn('parec', ['--device=korvalen.monitor', '--raw', '--format=s16le', '--rate=44100',
                                     '--channels=2', '--latency-msec=50']);
    const chunks = [];
    recorder.stdout.on('data', chunk => chunks.push(chunk));
    await sleep(2000);
    recorder.kill();
    const samples = Buffer.concat(chunks);
    let sum = 0;
    const n = Math.floor(samples.length / 2);
    for (let i = 0; i < n; ++i)
        sum += (samples.readInt16LE(2 * i) / 32768) ** 2;
    const rms = n ? Math.sqrt(sum / n) : 0;
    console.log(`${browserName}: offline music recorded at the null sink, ${(n / 2 / 44100).toFixed(1)} s at ` +
                `${(20 * Math.log10(rms || 1e-9)).toFixed(1)} dBFS`);
    check(rms > 0.001, `the music recorded offline is silence (${rms})`);
} else {
    await sleep(500);
}
check((await page.evaluate(() => korvalen.kvMusic())).playing, 'the music plays on through the round offline');
// The browser's own check for a newer service worker is the one knock allowed.
const asked = knocks.filter(line => !/^GET \/sw\.js /.test(line));
check(asked.length === 0, `offline the page asked: ${asked.join('; ')}`);
console.log(`${browserName}: offline, the round and its music played; connections to the stopped server: ` +
            `${knocks.length ? knocks.join('; ') : 'none'}`);
check(elsewhere.length === 0, `requests to other sites: ${elsewhere.join(' ')}`);

listener.close();

// --- Without the service worker (Chromium can bypass it), a server that lets the browser keep
// every file for an hour: a visit after the swap may run the kept page, but whole, and a reload
// runs B's, whole.
if (browserName === 'chromium') {
    serve(siteA);
    const kept = await servePage(served, (name, response) => {
        response.setHeader('Cache-Control', 'max-age=3600');
        return false;
    });
    const context = await browser.createBrowserContext();
    const plain = await context.newPage();
    await plain.setBypassServiceWorker(true);
    await plain.setViewport({width: 1024, height: 768});
    const runs = async (how, what) => {
        await how();
        await until(plain, () => typeof korvalen !== 'undefined' && korvalen.calledRun && korvalen._korvalen_shownScreens() === 1,
                    20000, `the menu ${what}`);
        const release = await plain.evaluate(() => document.querySelector('meta[name="korvalen-release"]')?.content);
        const names = await plain.evaluate(() => performance.getEntriesByType('resource').map(entry => entry.name));
        const foreign = names.filter(name => !name.includes(`/${release}/`));
        check(foreign.length === 0, `${what} the page of ${release} ran ${foreign.join(' ')}`);
        return release;
    };
    await runs(() => plain.goto(kept.url, {waitUntil: 'load'}), 'on the first visit without the service worker');
    serve(siteB);
    const next = await runs(() => plain.goto(kept.url, {waitUntil: 'load'}), 'on a visit after the swap');
    const reloaded = await runs(() => plain.reload({waitUntil: 'load'}), 'after a reload');
    check(reloaded === releaseB, `a reload without the service worker runs ${reloaded}`);
    console.log(`${browserName}: without the service worker, the browser's cache ran ${next} whole after the swap, ` +
                `a reload ${reloaded} whole`);
    await context.close();
    kept.server.close();
}

await browser.close();
console.log(failures ? `${failures} check(s) failed` : `${browserName}: releases and offline play passed`);
process.exit(failures ? 1 : 0);
