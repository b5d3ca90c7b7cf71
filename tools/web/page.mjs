// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A built page for a headless browser: a static server on a free local port, and Debian's
// Chromium (over its DevTools protocol) or Firefox ESR (over WebDriver BiDi), both driven
// through puppeteer-core (from this folder's node_modules).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const puppeteer = createRequire(import.meta.url)('puppeteer-core');

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.ttf': 'font/ttf', '.mid': 'audio/midi', '.sf2': 'application/octet-stream',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml'};

// Serves the files under folder. answer(name, response), when given, may answer a request
// itself and then returns true. Resolves to {server, url}.
export async function servePage(folder, answer = () => false) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
        if (answer(name, response))
            return;
        const file = path.join(root, name);
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// Headless Chromium with the given switches besides the ones every run needs.
export function launchChromium(switches = []) {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', ...switches],
    });
}

// The browser the tests run in: KORVALEN_BROWSER=firefox or chromium (the default).
export const browserName = process.env.KORVALEN_BROWSER === 'firefox' ? 'firefox' : 'chromium';

// Headless Firefox ESR with the given preferences besides its own; the profile is a fresh one.
export function launchFirefox(prefs = {}) {
    return puppeteer.launch({
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: prefs,
    });
}

// The browser named by browserName. For Chromium, switches; Firefox keeps its timers and
// rendering going in the background as the switches ask of Chromium.
export function launchBrowser(switches = []) {
    if (browserName === 'firefox')
        return launchFirefox({'dom.min_background_timeout_value': 4, 'dom.timeout.enable_budget_timer_throttling': false,
                              'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0});
    return launchChromium(switches);
}
