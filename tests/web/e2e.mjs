// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the page in headless Chromium or Firefox ESR (Debian's, driven through puppeteer-core;
// KORVALEN_BROWSER chooses) with trusted input events, from a local static server. Leaves the
// screens' shots in the folder given.
// Usage: node tests/web/e2e.mjs SITE SHOTS
import fs from 'node:fs';
import path from 'node:path';
import {browserName, launchBrowser, servePage} from '../../tools/web/page.mjs';

const [site, shots] = process.argv.slice(2);
// Files the server answers 404 for, as a folder without them would.
const hidden = new Set();
const {server, url} = await servePage(site, (name, response) => {
    if (!hidden.has(path.basename(name)))
        return false;
    response.writeHead(404);
    response.end();
    return true;
});
const browser = await launchBrowser(['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                                      '--autoplay-policy=user-gesture-required']);

let failures = 0;
const fail = message => {
    console.log(`FAIL (${browserName}): ${message}`);
    failures++;
};
const check = (ok, message) => {
    if (!ok)
        fail(message);
    return ok;
};
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function until(page, predicate, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        if (await page.evaluate(predicate))
            return true;
        if (Date.now() > end) {
            fail(`timed out waiting for ${what} (${JSON.stringify(await page.evaluate(predicate).catch(e => String(e)))})`);
            return false;
        }
        await sleep(20);
    }
}

// A page at the scale given; `before` runs in it ahead of the page's own scripts. In a context
// of its own, no service worker of an earlier page answers for the server.
async function open(scale = 1, before = null, context = browser) {
    const page = await context.newPage();
    if (before)
        await page.evaluateOnNewDocument(before);
    page.on('pageerror', error => fail(`page error: ${error.message}`));
    page.on('console', message => {
        if (message.type() === 'error' && !/favicon/.test(message.text()))
            console.log(`page console: ${message.text()}`);
    });
    await page.setViewport({width: 1024, height: 768, deviceScaleFactor: scale});
    const started = Date.now();
    await page.goto(url, {waitUntil: 'load'});
    await until(page, () => typeof korvalen !== 'undefined' && korvalen.calledRun
                && korvalen._korvalen_shownScreens() === 1, 20000, 'the menu');
    // The menu's picture is on the canvas.
    await until(page, () => {
        const canvas = document.getElementById('screen');
        const pixel = canvas.getContext('2d').getImageData(Math.round(560 * devicePixelRatio),
                                                           Math.round(240 * devicePixelRatio), 1, 1).data;
        return pixel[0] + pixel[1] + pixel[2] > 0;
    }, 20000, 'the menu painted');
    page.loadMs = Date.now() - started;
    await page.evaluate(probes);
    return page;
}

// The probes, called straight (ccall would disturb the program's pending wait).
const probes = () => {
    window.probeFocus = () => korvalen.UTF8ToString(korvalen._korvalen_focus());
    window.probeText = name => {
        const size = korvalen.lengthBytesUTF8(name) + 1;
        const buffer = korvalen._malloc(size);
        korvalen.stringToUTF8(name, buffer, size);
        const text = korvalen.UTF8ToString(korvalen._korvalen_text(buffer));
        korvalen._free(buffer);
        return text;
    };
    // The layout hint's yellow letters under the buttons.
    window.probeHint = () => {
        const s = devicePixelRatio;
        const data = document.getElementById('screen').getContext('2d')
            .getImageData(32 * s, 436 * s, 300 * s, 40 * s).data;
        for (let i = 0; i < data.length; i += 4)
            if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] < 60)
                return true;
        return false;
    };
};
const focusName = page => page.evaluate(() => probeFocus());
const textOf = (page, name) => page.evaluate(n => probeText(n), name);
const pixel = (page, x, y) => page.evaluate((x, y) => {
    const s = devicePixelRatio;
    return Array.from(document.getElementById('screen').getContext('2d')
        .getImageData(Math.round(x * s), Math.round(y * s), 1, 1).data.slice(0, 3));
}, x, y);
const music = page => page.evaluate(() => korvalen.kvMusic());
async function click(page, x, y) {
    await page.mouse.click(x, y);
    await sleep(100);
    await page.mouse.move(1010, 750);
    await sleep(100);
}
// A key typed as the keyboard sends it: in Chromium a Cyrillic letter with its key's own code;
// WebDriver BiDi sends the key alone, and Firefox gives it no code, as a user's Firefox may.
async function typeKey(page, key, code) {
    if (browserName === 'firefox') {
        await page.keyboard.press(key);
        return;
    }
    const cdp = await page.createCDPSession();
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key, code, text: key, unmodifiedText: key});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code});
    await cdp.detach();
}
const shot = (page, name) => page.screenshot({path: path.join(shots, `${name}.png`)});
const redPixels = page => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4)
        n += data[i] > 200 && data[i + 1] < 50 && data[i + 2] < 50 ? 1 : 0;
    return n;
});

// The count field: one letter a round; level and letter set by mouse; music on or off.
async function setUp(page, {letters = '1', hard = false, latin = true, musicOn = false} = {}) {
    await click(page, 316, 410);
    for (let i = 0; i < 5; ++i)
        await page.keyboard.press('Backspace');
    await page.keyboard.type(letters);
    await click(page, 174, hard ? 368 : 344);
    await click(page, 302, latin ? 368 : 344);
    if (!musicOn)
        await click(page, 206, 440);
}

const results = {};

// --- Menu: load time, pixels, count field, Tab and focus.
{
    const page = await open();
    results.loadMs = page.loadMs;
    console.log(`menu painted ${page.loadMs} ms after the start of loading`);
    await page.mouse.move(1010, 750);
    await sleep(200);
    await shot(page, 'menu');
    check(await focusName(page) === 'Количество букв', `the menu starts with the focus on the count field, not "${await focusName(page)}"`);
    // Typing: digits go in, letters are refused; the arrows step.
    await page.keyboard.press('Backspace');
    await page.keyboard.type('12x');
    check(await textOf(page, 'Количество букв') === '12', `the count field took "${await textOf(page, 'Количество букв')}" from 12x`);
    await page.keyboard.press('ArrowUp');
    check(await textOf(page, 'Количество букв') === '13', 'ArrowUp steps the count to 13');
    await click(page, 338, 405);
    check(await textOf(page, 'Количество букв') === '14', 'the upper arrow steps the count to 14');
    // Held with no input coming, the arrow repeats from 400 ms after the press, every 100 ms:
    // at least three repeats and the release's step in a second, however loaded the machine.
    await page.mouse.move(338, 405);
    const pressed = Date.now();
    await page.mouse.down();
    await sleep(1000);
    await page.mouse.up();
    const heldMs = Date.now() - pressed;
    const held = Number(await textOf(page, 'Количество букв'));
    check(held >= 14 + 4 && held <= 14 + 3 + Math.floor((heldMs - 400) / 100),
          `the upper arrow held ${heldMs} ms stepped the count from 14 to ${held}`);
    await page.mouse.move(1010, 750);
    const order = [];
    for (let i = 0; i < 4; ++i) {
        await page.keyboard.press('Tab');
        order.push(await focusName(page));
    }
    check(order.join('|') === 'Легко|Кириллица|Использовать музыку|Количество букв',
          `Tab goes count → level → letters → music → count, got ${order.join(' → ')}`);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    check(await focusName(page) === 'Использовать музыку', 'Shift+Tab goes back to the music check box');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    check(await focusName(page) === 'Трудно', `an arrow in the level group moves the focus to Трудно, not ${await focusName(page)}`);
    // The tutorial and back: the focus comes back where it was.
    await click(page, 562, 396);
    await until(page, () => korvalen._korvalen_shownScreens() === 1, 5000, 'the tutorial');
    await sleep(200);
    await shot(page, 'tutorial');
    await click(page, 400, 548);
    await sleep(200);
    check(await focusName(page) === 'Трудно', `back from the tutorial the focus is on ${await focusName(page)}`);
    // A page made smaller and then larger again is painted whole: the alien, a button, the frame.
    const corners = async () => JSON.stringify([await pixel(page, 566, 240), await pixel(page, 562, 396),
                                                await pixel(page, 704, 370)]);
    const whole = await corners();
    check(whole !== JSON.stringify([[0, 0, 0], [0, 0, 0], [0, 0, 0]]), 'the menu shows its pictures before the resize');
    const viewport = page.viewport();
    await page.setViewport({...viewport, width: 400, height: 300});
    await sleep(200);
    await page.setViewport(viewport);
    await sleep(300);
    check(await corners() === whole, `the menu resized shows ${await corners()} where it showed ${whole}`);
    await page.close();
}

// --- A round with real keys: hit, miss and disk; the ball's step from outside.
for (const hard of [false, true]) {
    const page = await open();
    await setUp(page, {letters: '2', hard, latin: true});
    await click(page, 562, 356);
    await sleep(300);
    await shot(page, hard ? 'game-hard' : 'game');
    check(await focusName(page) === 'Ввод буквы', 'the game screen gives the focus to the input box');
    await click(page, 130, 500); // НАЧАТЬ
    await until(page, () => probeText('Буква') !== '', 3000, 'a letter');
    const letter = await textOf(page, 'Буква');
    await sleep(300);
    await shot(page, hard ? 'flight-hard' : 'flight');
    check(await redPixels(page) > 20, 'the red ball is in flight');
    await page.keyboard.type(letter.toLowerCase());
    await sleep(400);
    await shot(page, hard ? 'hit-hard' : 'hit');
    const planetAfterHit = await pixel(page, 620, 400);
    check(planetAfterHit[0] + planetAfterHit[1] + planetAfterHit[2] > 30, 'a hit leaves the planet in place');
    // The second letter is missed. The ball moves 2 pixels right a step: its speed, sampled at
    // every frame from outside, gives the step; then the disk blots the planet out.
    const flight = await page.evaluate(() => new Promise(resolve => {
        const canvas = document.getElementById('screen');
        const ctx = canvas.getContext('2d');
        const s = devicePixelRatio;
        const samples = [];
        const start = performance.now();
        const watch = () => {
            const now = performance.now();
            const data = ctx.getImageData(0, 180 * s, 640 * s, 240 * s).data;
            let sum = 0, n = 0;
            for (let i = 0; i < data.length; i += 4) {
                if (data[i] > 200 && data[i + 1] < 50 && data[i + 2] < 50) {
                    sum += (i / 4) % (640 * s);
                    ++n;
                }
            }
            if (n > 20)
                samples.push([now, sum / n / s]);
            const p = ctx.getImageData(Math.round(620 * s), Math.round(400 * s), 1, 1).data;
            if (p[0] + p[1] + p[2] < 30 || now - start > 8000)
                resolve({samples, disk: p[0] + p[1] + p[2] < 30});
            else
                requestAnimationFrame(watch);
        };
        watch();
    }));
    // Least squares over the samples of one flight (x grows until the disk).
    const xs = flight.samples.filter((sample, i, all) => i === 0 || sample[1] >= all[i - 1][1]);
    const n = xs.length;
    const mt = xs.reduce((a, v) => a + v[0], 0) / n, mx = xs.reduce((a, v) => a + v[1], 0) / n;
    const slope = xs.reduce((a, v) => a + (v[0] - mt) * (v[1] - mx), 0) / xs.reduce((a, v) => a + (v[0] - mt) ** 2, 0);
    const perStep = 2 / slope;
    const step = hard ? 10 : 20;
    console.log(`${hard ? 'hard' : 'easy'} round: ${n} frames of the ball, ${perStep.toFixed(2)} ms a step`);
    results[hard ? 'hardStep' : 'easyStep'] = perStep;
    check(flight.disk, 'the missed ball blots the planet out');
    // A step is never shorter than its wait. A loaded machine runs the page's timers late and
    // lengthens a step by its load (18 ms for 10 seen at load 9), so the upper side is reported.
    check(n > 10 && perStep >= step * 0.95, `a step takes ${perStep.toFixed(2)} ms, shorter than ${step}`);
    if (perStep > step * 1.3)
        console.log(`note: a step took ${perStep.toFixed(2)} ms for ${step}, the machine is loaded`);
    await shot(page, hard ? 'miss-hard' : 'miss');
    const planet = await pixel(page, 620, 400);
    check(planet[0] + planet[1] + planet[2] < 30, 'a miss leaves a black disk over the planet');
    await page.close();
}

// --- Music: starts on ДАЛЬШЕ (the audio graph runs), stops on НАЗАД; a missing tune's error box.
{
    const page = await open();
    check((await music(page)).state === 'none', 'no audio graph before the music is wanted');
    await click(page, 562, 356);
    await until(page, () => korvalen.kvMusic().playing, 20000, 'the music playing');
    const playing = await music(page);
    check(playing.state === 'running' && playing.playing, `music after ДАЛЬШЕ: ${JSON.stringify(playing)}`);
    await click(page, 130, 527); // НАЗАД
    await sleep(300);
    const stopped = await music(page);
    check(!stopped.playing && stopped.state !== 'running', `music after НАЗАД: ${JSON.stringify(stopped)}`);
    await page.close();
}
{
    hidden.add('7.mid');
    const context = await browser.createBrowserContext();
    const page = await open(1, null, context);
    await click(page, 562, 356);
    const shown = await until(page, () => !document.getElementById('errorbox').hidden, 10000, 'the error box');
    if (shown) {
        const text = await page.evaluate(() => document.getElementById('errortext').textContent);
        const caption = await page.evaluate(() => document.getElementById('errorcaption').textContent);
        check(text === 'Файл «7.mid» не найден.', `the error box says "${text}"`);
        check(caption === 'korvalen', `the error box's caption is "${caption}"`);
        await shot(page, 'errorbox');
        await page.keyboard.press('Enter');
        await sleep(200);
        check(await page.evaluate(() => document.getElementById('errorbox').hidden), 'OK closes the error box');
        // The program carries on: the game screen is there.
        check(await focusName(page) === 'Ввод буквы', 'the game screen carries on after the error box');
    }
    hidden.delete('7.mid');
    await context.close();
}

// --- The layout hint. Where the browser tells the layout (navigator.keyboard.getLayoutMap),
// the hint shows at the round's start; without that API typed letters alone drive it.
const hintShown = page => page.evaluate(() => probeHint());
// The layout the page is told: the letter its Q key types, or no Keyboard API at all.
const layoutIs = q => {
    if (q === null)
        delete Navigator.prototype.keyboard;
    else
        Object.defineProperty(navigator, 'keyboard', {
            get: () => ({getLayoutMap: () => Promise.resolve(new Map([['KeyQ', q], ['KeyA', q === 'q' ? 'a' : 'ф']]))}),
        });
};
async function startRound(page, latin) {
    await setUp(page, {letters: '1', latin});
    await click(page, 562, 356);
    await click(page, 130, 500);
    await until(page, () => probeText('Буква') !== '', 3000, 'a letter');
    await sleep(300);
}
for (const [layout, q, latin, shown] of [['Latin', 'q', false, true], ['Russian', 'й', true, true],
                                          ['Russian', 'й', false, false], ['Latin', 'q', true, false]]) {
    const page = await open(1, `(${layoutIs})(${JSON.stringify(q)})`);
    await startRound(page, latin);
    const what = `a ${latin ? 'Latin' : 'Cyrillic'} round in a ${layout} layout`;
    if (shown)
        await until(page, () => probeHint(), 3000, `the hint at the start of ${what}`);
    else
        check(!await hintShown(page), `no hint at the start of ${what}`);
    if (layout === 'Russian' && latin)
        await shot(page, 'hint');
    await page.close();
}
{
    const page = await open(1, `(${layoutIs})(null)`);
    check(await page.evaluate(() => navigator.keyboard === undefined), 'the Keyboard API is gone');
    await startRound(page, true);
    check(!await hintShown(page), 'without the Keyboard API no hint at the round\'s start');
    await typeKey(page, 'ф', 'KeyA');
    await until(page, () => probeHint(), 3000, 'the hint after a Cyrillic letter in a Latin round without the Keyboard API');
    await page.close();
}

// --- ВЫХОД: a black page with one line.
{
    const page = await open();
    await click(page, 562, 436);
    await until(page, () => !!document.getElementById('ended'), 5000, 'the end page');
    const line = await page.evaluate(() => document.getElementById('ended')?.textContent || '');
    check(/завершена/.test(line) && /обновите/.test(line), `the end page says "${line}"`);
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    check(background === 'rgb(0, 0, 0)', `the end page is ${background}`);
    await page.close();
}

// --- Sharp at 2x: the canvas has the device's pixels.
{
    const page = await open(2);
    const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    check(size[0] === 2048 && size[1] === 1536, `at 2x the canvas is ${size.join('x')}, not 2048x1536`);
    await shot(page, 'menu-2x');
    await page.close();
}

// --- Painting at the display's pace, over a hard round: the page's canvas is drawn on only in
// the browser's frame callbacks, once a frame at most, and the program repaints each area
// waiting once a frame, however many steps changed it (a step repaints some 5 clipped areas).
{
    const watch = () => {
        window.paints = {frames: 0, outside: 0, twice: 0, clips: 0};
        let inFrame = false, drawnThisFrame = false;
        const frame = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = callback => frame(now => {
            inFrame = true;
            try {
                callback(now);
            } finally {
                inFrame = false;
            }
        });
        const count = () => {
            ++paints.frames;
            drawnThisFrame = false;
            frame(count);
        };
        frame(count);
        const proto = CanvasRenderingContext2D.prototype;
        for (const name of ['drawImage', 'fillRect', 'fill', 'stroke', 'fillText', 'putImageData', 'clip']) {
            const original = proto[name];
            proto[name] = function (...args) {
                if (this.canvas.id === 'screen') {
                    if (!inFrame)
                        ++paints.outside;
                    else if (name === 'drawImage' && drawnThisFrame)
                        ++paints.twice;
                    drawnThisFrame = true;
                } else if (name === 'clip') {
                    ++paints.clips;
                }
                return original.apply(this, args);
            };
        }
    };
    const page = await open(1, watch);
    await setUp(page, {letters: '1', hard: true, latin: true});
    await click(page, 562, 356);
    await sleep(300);
    await page.evaluate(() => Object.assign(paints, {frames: 0, outside: 0, twice: 0, clips: 0}));
    await click(page, 130, 500); // НАЧАТЬ: 161 steps of 10 ms, the letter missed
    await sleep(1800);
    const paints = await page.evaluate(() => paints);
    console.log(`hard round painted: ${JSON.stringify(paints)}`);
    check(paints.frames > 20, `only ${paints.frames} frames in a hard round`);
    check(paints.outside === 0, `the page's canvas was drawn on ${paints.outside} times outside a frame`);
    check(paints.twice === 0, `the page's canvas was drawn on twice in a frame ${paints.twice} times`);
    check(paints.clips / paints.frames <= 4, `${(paints.clips / paints.frames).toFixed(1)} areas repainted a frame`);
    await page.close();
}

fs.writeFileSync(path.join(shots, 'results.json'), JSON.stringify(results));
await browser.close();
server.close();
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
