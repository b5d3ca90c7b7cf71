// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in headless Chromium or Firefox ESR (KORVALEN_BROWSER), measured from outside:
// start of load to the painted menu on the first visit of a fresh profile and on a repeat
// visit with the server stopped (from the service worker's cache), then the median of 5 with
// the server up; the time from a key's event to the display frame that shows what it typed
// (the count field, 20 keys); and the processor share of all the browser's processes over six
// hard rounds of one missed letter, without and with music, beside the floor page. Prints JSON.
// Usage: node bench/web_bench.mjs SITE
import fs from 'node:fs';
import http from 'node:http';
import {browserName, launchBrowser, servePage} from '../tools/web/page.mjs';

const site = process.argv[2];
// The floor: a page that does only what a round must, a 10 ms timer moving a 17-pixel ball on a
// full-window canvas by its dirty rectangles.
const floorPage = `<!doctype html><html><body style="margin:0;background:#000;overflow:hidden">
<canvas id="screen"></canvas><script>
const canvas = document.getElementById('screen');
canvas.width = innerWidth;
canvas.height = innerHeight;
const ctx = canvas.getContext('2d', {alpha: false});
ctx.fillStyle = '#000080';
ctx.fillRect(0, 0, canvas.width, canvas.height);
// With ?draw=0 only the timer runs.
const draw = !location.search.includes('draw=0');
let step = 200;
const move = () => {
    if (!draw)
        return setTimeout(move, 10);
    ctx.fillStyle = '#000080';
    ctx.fillRect(2 * step - 100, step, 17, 17);
    step = step >= 360 ? 200 : step + 1;
    ctx.beginPath();
    ctx.ellipse(2 * step - 100 + 8.5, step + 8.5, 8, 8, 0, 0, 2 * Math.PI);
    ctx.fillStyle = '#ff0000';
    ctx.fill();
    ctx.stroke();
    setTimeout(move, 10);
};
move();
</script></body></html>`;
const serving = await servePage(site, (name, response) => {
    if (!name.startsWith('floor.html'))
        return false;
    response.writeHead(200, {'Content-Type': 'text/html'});
    response.end(floorPage);
    return true;
});
let server = serving.server;
const url = serving.url;
const browser = await launchBrowser();
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Processor seconds of a process and all its descendants.
function treeSeconds(root) {
    const children = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry))
            continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const parent = Number(fields[1]);
            if (!children.has(parent))
                children.set(parent, []);
            children.get(parent).push({pid: Number(entry), ticks: Number(fields[11]) + Number(fields[12])});
        } catch {
        }
    }
    let ticks = 0;
    const walk = pid => {
        for (const child of children.get(pid) || []) {
            ticks += child.ticks;
            walk(child.pid);
        }
    };
    walk(root);
    try {
        const stat = fs.readFileSync(`/proc/${root}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
    }
    return ticks / 100;
}

async function open(before = null) {
    const page = await browser.newPage();
    if (before)
        await page.evaluateOnNewDocument(before);
    await page.setViewport({width: 1024, height: 768});
    const started = Date.now();
    await page.goto(url);
    for (;;) {
        const painted = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            if (typeof korvalen === 'undefined' || !korvalen.calledRun || !canvas)
                return false;
            const p = canvas.getContext('2d').getImageData(560, 240, 1, 1).data;
            return p[0] + p[1] + p[2] > 0;
        });
        if (painted)
            break;
        await sleep(5);
    }
    return {page, ms: Date.now() - started};
}

async function click(page, x, y) {
    await page.mouse.click(x, y);
    await sleep(150);
}

// The first visit, then a repeat visit with the server gone.
const {page: first, ms: firstMs} = await open();
await first.evaluate(() => new Promise(resolve => {
    const wait = async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        if (registration && registration.active && !registration.installing && navigator.serviceWorker.controller)
            resolve();
        else
            setTimeout(wait, 50);
    };
    wait();
}));
await first.close();
await new Promise(resolve => {
    server.close(resolve);
    server.closeAllConnections();
});
const {page: repeat, ms: offlineMs} = await open();
await repeat.close();
server = http.createServer(serving.server.listeners('request')[0]);
await new Promise(resolve => server.listen(new URL(url).port, '127.0.0.1', resolve));

const loads = [];
for (let i = 0; i < 5; ++i) {
    const {page, ms} = await open();
    loads.push(ms);
    await page.close();
}
loads.sort((a, b) => a - b);

// Processor share of all Chromium's processes while `during` runs.
async function share(during) {
    const pid = browser.process().pid;
    const cpu0 = treeSeconds(pid);
    const t0 = Date.now();
    await during();
    return (treeSeconds(pid) - cpu0) / ((Date.now() - t0) / 1000) * 100;
}

// The canvas calls the page makes, by name; counted in a run of their own.
const countCalls = () => {
    window.canvasCalls = {};
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'drawImage', 'fill', 'stroke', 'fillText', 'measureText', 'clip', 'save',
                        'restore', 'getImageData', 'putImageData'])
        proto[name] = (original => function (...args) {
            canvasCalls[name] = (canvasCalls[name] || 0) + 1;
            return original.apply(this, args);
        })(proto[name]);
    const timeout = window.setTimeout;
    window.timers = 0;
    window.setTimeout = (f, ms, ...rest) => {
        ++timers;
        return timeout(f, ms, ...rest);
    };
};

// Key to frame: each key's event time against the first display frame whose canvas shows the
// count field changed. The canvas is read after the frame's callbacks, in a task of its own.
const keyToFrame = [];
{
    const {page} = await open();
    await sleep(300);
    await page.evaluate(() => {
        window.keyFrames = [];
        const canvas = document.getElementById('screen');
        const field = () => {
            const s = devicePixelRatio;
            return Array.from(canvas.getContext('2d').getImageData(296 * s, 402 * s, 30 * s, 16 * s).data).join();
        };
        let pending = null;
        window.addEventListener('keydown', e => {
            pending = {at: e.timeStamp, before: field()};
            const frame = () => {
                const now = performance.now();
                setTimeout(() => {
                    if (!pending)
                        return;
                    if (field() !== pending.before) {
                        keyFrames.push(now - pending.at);
                        pending = null;
                    } else {
                        requestAnimationFrame(frame);
                    }
                }, 0);
            };
            requestAnimationFrame(frame);
        });
    });
    for (let i = 0; i < 20; ++i) {
        await page.keyboard.press(i % 2 ? '3' : 'Backspace');
        await sleep(150);
    }
    keyToFrame.push(...await page.evaluate(() => keyFrames));
    // The display's frame period, from the spacing of its frames.
    keyToFrame.framePeriod = await page.evaluate(() => new Promise(resolve => {
        const times = [];
        const tick = now => {
            times.push(now);
            if (times.length < 61)
                requestAnimationFrame(tick);
            else
                resolve((times[60] - times[0]) / 60);
        };
        requestAnimationFrame(tick);
    }));
    await page.close();
}
keyToFrame.sort((a, b) => a - b);

const shares = {};
for (const [music, counting] of [[false, true], [false, false], [true, false]]) {
    const {page} = await open(counting ? countCalls : null);
    await click(page, 316, 410);
    for (let i = 0; i < 5; ++i)
        await page.keyboard.press('Backspace');
    await page.keyboard.type('1');
    await click(page, 174, 368); // Трудно
    await click(page, 302, 368); // Латиница
    if (!music)
        await click(page, 206, 440);
    await click(page, 562, 356); // ДАЛЬШЕ
    await sleep(music ? 3000 : 500);
    await page.mouse.move(1010, 750);
    if (counting) {
        // One hard round: 161 steps of 10 ms, the last missed; a step is one wait, one timer.
        await page.evaluate(() => { canvasCalls = {}; timers = 0; });
        await page.mouse.click(130, 500);
        await sleep(1900);
        const {calls, timers} = await page.evaluate(() => ({calls: canvasCalls, timers}));
        shares.canvasCallsPerStep = Object.fromEntries(Object.entries(calls).map(([k, v]) => [k, +(v / timers).toFixed(1)]));
        shares.timersPerStep = timers;
        await page.close();
        continue;
    }
    shares[music ? 'withMusic' : 'withoutMusic'] = await share(async () => {
        for (let round = 0; round < 6; ++round) {
            await page.mouse.click(130, 500); // НАЧАТЬ
            await sleep(1900);
        }
    });
    await page.close();
}
{
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.goto(url + 'floor.html');
    await sleep(500);
    shares.floor = await share(() => sleep(6 * 1900));
    await page.goto(url + 'floor.html?draw=0');
    await sleep(500);
    shares.timerOnly = await share(() => sleep(6 * 1900));
    await page.close();
}
{
    // Chromium with nothing open: the browser's own share beside the pages'.
    const page = await browser.newPage();
    await page.goto('about:blank');
    shares.idle = await share(() => sleep(6 * 1900));
    await page.close();
}
await browser.close();
server.close();
console.log(JSON.stringify({browser: browserName, firstVisitMs: firstMs, offlineVisitMs: offlineMs,
                            loadMedianMs: loads[2], loadsMs: loads, keyToFrameMedianMs: keyToFrame[10],
                            keyToFrameMaxMs: keyToFrame[keyToFrame.length - 1], keys: keyToFrame.length,
                            framePeriodMs: keyToFrame.framePeriod, ...shares}));
