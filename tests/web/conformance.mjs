// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the platform's conformance suite, built for the web backend, in headless Chromium
// (Debian's, driven through puppeteer-core) from a local static server, and prints what the
// suite prints. Exits 0 only when the suite reports success, with no page error on the way.
// Usage: node tests/web/conformance.mjs FOLDER
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(path.resolve('tools/web/package.json'));
const puppeteer = require('puppeteer-core');

const [folder] = process.argv.slice(2);
const root = path.resolve(folder);
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.ttf': 'font/ttf'};
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));

const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
});

let status = 1;
try {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1});
    const ended = new Promise((resolve, reject) => {
        page.on('pageerror', error => reject(new Error(`page error: ${error.message}`)));
        page.on('console', message => {
            const text = message.text().replace(/\x1b\[[0-9;]*m/g, '');
            if (/favicon/.test(text))
                return;
            console.log(text);
            const result = /\[doctest\] Status: (SUCCESS|FAILURE)!/.exec(text);
            if (result)
                resolve(result[1] === 'SUCCESS');
        });
        setTimeout(() => reject(new Error('the suite did not end within 300 s')), 300000);
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`, {waitUntil: 'load'});
    status = (await ended) ? 0 : 1;
} catch (error) {
    console.log(`FAIL: ${error.message}`);
} finally {
    await browser.close();
    server.close();
}
process.exit(status);
