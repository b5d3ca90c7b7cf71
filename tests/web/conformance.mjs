// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the platform's conformance suite, built for the web backend, in headless Chromium or
// Firefox ESR (Debian's, driven through puppeteer-core; KORVALEN_BROWSER chooses) from a local
// static server, and prints what the suite prints. Exits 0 only when the suite reports success, with no page error on the way.
// Usage: node tests/web/conformance.mjs FOLDER
import {launchBrowser, servePage} from '../../tools/web/page.mjs';

const [folder] = process.argv.slice(2);
const {server, url} = await servePage(folder);
const browser = await launchBrowser(['--disable-background-timer-throttling', '--disable-renderer-backgrounding']);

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
    await page.goto(url, {waitUntil: 'load'});
    status = (await ended) ? 0 : 1;
} catch (error) {
    console.log(`FAIL: ${error.message}`);
} finally {
    await browser.close();
    server.close();
}
process.exit(status);
