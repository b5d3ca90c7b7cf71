// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in headless Chromium, measured from outside: start of load to the painted menu
// (median of 5, from a local server), and the processor share of all Chromium's processes
// over six hard rounds of one missed letter, without and with music. Prints JSON.
// Usage: node bench/web_bench.mjs SITE
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(path.resolve('tools/web/package.json'));
const puppeteer = require('puppeteer-core');
const site = process.argv[2];
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, name);
    if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                        args: ['--no-sandbox', '--disable-gpu', '--no-first-run']});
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

async function open() {
    const page = await browser.newPage();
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

const loads = [];
for (let i = 0; i < 5; ++i) {
    const {page, ms} = await open();
    loads.push(ms);
    await page.close();
}
loads.sort((a, b) => a - b);

const shares = {};
for (const music of [false, true]) {
    const {page} = await open();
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
    const pid = browser.process().pid;
    const cpu0 = treeSeconds(pid);
    const t0 = Date.now();
    for (let round = 0; round < 6; ++round) {
        await page.mouse.click(130, 500); // НАЧАТЬ
        await sleep(1900);
    }
    const wall = (Date.now() - t0) / 1000;
    shares[music ? 'withMusic' : 'withoutMusic'] = (treeSeconds(pid) - cpu0) / wall * 100;
    await page.close();
}
await browser.close();
server.close();
console.log(JSON.stringify({loadMedianMs: loads[2], loadsMs: loads, ...shares}));
