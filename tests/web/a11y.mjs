// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a browser screen reader meets it: the assertive live region read from Chromium's
// accessibility tree (the DevTools protocol's Accessibility domain), letter by letter, and a
// round of 3 Latin letters played from it alone; then a miss.
// Usage: node tests/web/a11y.mjs build-web/site
import fs from 'node:fs';
import {launchChromium, servePage} from '../../tools/web/page.mjs';

const [site] = process.argv.slice(2);
const {server, url} = await servePage(site);
const browser = await launchChromium(['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                                      '--force-renderer-accessibility']);
let failures = 0;
const fail = message => {
    console.log(`FAIL: ${message}`);
    failures++;
};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Latin letters by their spoken names, as game/spoken.cpp has them.
const source = fs.readFileSync(new URL('../../game/spoken.cpp', import.meta.url), 'utf8');
const latin = new Map([...source.slice(source.indexOf('latinNames')).matchAll(/\{"([^"]+)", "([^"]+)"\}/g)]
                          .map(m => [m[2], m[1]]));

async function click(page, x, y) {
    await page.mouse.click(x, y);
    await sleep(300);
    await page.mouse.move(1010, 750);
}

const page = await browser.newPage();
page.on('pageerror', error => fail(`page error: ${error.message}`));
await page.setViewport({width: 1024, height: 768});
await page.goto(url, {waitUntil: 'load'});
for (let i = 0; i < 1000; ++i) {
    if (await page.evaluate(() => typeof korvalen !== 'undefined' && korvalen.calledRun
                            && korvalen._korvalen_shownScreens() === 1))
        break;
    await sleep(20);
}
const cdp = await page.target().createCDPSession();
await cdp.send('Accessibility.enable');

// The live region's role, its live property and the text a screen reader would speak.
async function liveRegion() {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const live = nodes.find(n => (n.properties || []).some(p => p.name === 'live' && p.value.value === 'assertive'));
    if (!live)
        return null;
    const byId = new Map(nodes.map(n => [n.nodeId, n]));
    const raw = (live.childIds || []).map(id => byId.get(id)?.name?.value || '').join('');
    return {role: live.role?.value, raw, text: raw.trim()};
}

await click(page, 316, 410); // three letters a round
for (let i = 0; i < 5; ++i)
    await page.keyboard.press('Backspace');
await page.keyboard.type('3');
await click(page, 302, 368); // Латиница
await click(page, 206, 440); // Использовать музыку: off
await click(page, 562, 356); // ДАЛЬШЕ
await sleep(500);
await click(page, 130, 500); // НАЧАТЬ

// The player hears the live region only.
const heard = [];
const end = Date.now() + 30000;
let last = '';
while (Date.now() < end) {
    const region = await liveRegion();
    // A letter said again after the same one comes with a no-break space: a change all the same.
    if (region && region.text && region.raw !== last) {
        last = region.raw;
        heard.push(region.text);
        if (/^раунд пройден|^промах/.test(region.text))
            break;
        const letter = latin.get(region.text.replace(/^есть, /, ''));
        if (letter)
            await page.keyboard.type(letter.toLowerCase());
    }
    await sleep(10);
}
console.log(`heard: ${heard.join(' | ')}`);
if (heard.length !== 4 || heard[3] !== 'раунд пройден, попаданий: 3')
    fail('the round of 3 letters was not cleared by ear');
if (heard.filter(h => h.startsWith('есть, ')).length !== 2)
    fail('not 2 letters said after their hits');

// A round left alone: the miss.
await click(page, 130, 500);
let missed = false;
for (let i = 0; i < 500 && !missed; ++i) {
    const region = await liveRegion();
    missed = region?.text === 'промах, попаданий: 0';
    if (!missed)
        await sleep(20);
}
if (!missed)
    fail('the miss was not in the live region');
const region = await liveRegion();
console.log(`live region: role ${region?.role}, text "${region?.text}"`);

await browser.close();
server.close();
console.log(failures ? `${failures} failed` : 'the live region spoke the round');
process.exit(failures ? 1 : 0);
