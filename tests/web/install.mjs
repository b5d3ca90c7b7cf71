// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Installing the page, in headless Chromium: its DevTools protocol must find no installability
// error and read the manifest as written (name, full screen, black, the bird at 192 and 512
// pixels); an app window opened at the manifest's start (Chromium's --app, the window an
// installed app gets) starts on the menu and takes keys as the page does.
// Usage: node tests/web/install.mjs SITE
import {launchChromium, servePage} from '../../tools/web/page.mjs';

const [site] = process.argv.slice(2);
const {server, url} = await servePage(site);
let failures = 0;
const check = (ok, message) => {
    if (!ok) {
        console.log(`FAIL: ${message}`);
        failures++;
    }
};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
async function until(page, predicate, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    while (!await page.evaluate(predicate).catch(() => false)) {
        if (Date.now() > end) {
            check(false, `timed out waiting for ${what}`);
            return false;
        }
        await sleep(50);
    }
    return true;
}
const menuPainted = () => typeof korvalen !== 'undefined' && korvalen.calledRun && korvalen._korvalen_shownScreens() === 1 &&
    document.getElementById('screen').getContext('2d').getImageData(560, 240, 1, 1).data[0] > 0;

let startUrl = url;
{
    const browser = await launchChromium();
    const page = await browser.newPage();
    await page.goto(url, {waitUntil: 'load'});
    await until(page, menuPainted, 20000, 'the menu');
    await until(page, () => navigator.serviceWorker.controller !== null, 20000, 'the service worker');
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    console.log(`installability errors: ${JSON.stringify(installabilityErrors)}`);
    check(installabilityErrors.length === 0, 'Chromium finds the page not installable');
    const {manifest, errors} = await cdp.send('Page.getAppManifest');
    check(errors.length === 0, `the manifest has errors: ${JSON.stringify(errors)}`);
    check(manifest && manifest.name === 'Korvalen', `the app's name is ${manifest?.name}`);
    check(manifest?.display === 'kFullscreen', `the app's display is ${manifest?.display}`);
    check(manifest?.backgroundColor === 'rgba(0,0,0,1)', `the app's background is ${manifest?.backgroundColor}`);
    check(manifest?.startUrl === url && manifest?.scope === url, `the app starts at ${manifest?.startUrl} in ${manifest?.scope}`);
    // Each size asked for is there, a PNG of that size.
    for (const size of [192, 512]) {
        const icon = (manifest?.icons || []).find(entry => entry.sizes === `${size}x${size}`);
        const got = icon && await page.evaluate(async source => {
            const bytes = new DataView(await (await fetch(source)).arrayBuffer());
            return [bytes.getUint32(16), bytes.getUint32(20)];
        }, icon.url);
        check(got && got[0] === size && got[1] === size, `the ${size}-pixel icon is ${JSON.stringify(got)}`);
    }
    console.log(`manifest: ${manifest?.name}, ${manifest?.display}, ${manifest?.backgroundColor}, ` +
                `${(manifest?.icons || []).map(entry => entry.sizes).join(' ')}`);
    startUrl = manifest?.startUrl || url;
    await browser.close();
}
{
    const browser = await launchChromium([`--app=${startUrl}`]);
    const end = Date.now() + 10000;
    let page;
    while (!(page = (await browser.pages()).find(p => p.url() === startUrl)) && Date.now() < end)
        await sleep(100);
    check(page, 'no app window opened');
    if (page && await until(page, menuPainted, 20000, 'the menu in the app window')) {
        check(await page.evaluate(() => matchMedia('(display-mode: standalone)').matches), 'the window is no app window');
        check(await page.evaluate(() => korvalen.UTF8ToString(korvalen._korvalen_focus())) === 'Количество букв',
              'the app window starts with the focus on the count field');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('7');
        const text = await page.evaluate(() => {
            const name = 'Количество букв';
            const size = korvalen.lengthBytesUTF8(name) + 1;
            const buffer = korvalen._malloc(size);
            korvalen.stringToUTF8(name, buffer, size);
            const value = korvalen.UTF8ToString(korvalen._korvalen_text(buffer));
            korvalen._free(buffer);
            return value;
        });
        check(text === '7', `the app window's count field took "${text}"`);
        console.log('the app window starts on the menu and takes keys');
    }
    await browser.close();
}
server.close();
console.log(failures ? `${failures} check(s) failed` : 'installing passed');
process.exit(failures ? 1 : 0);
