// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's twin of the drawn controls, as a browser screen reader meets it, in headless
// Chromium or Firefox ESR (KORVALEN_BROWSER): the menu's elements with their roles, names,
// states and places; the page's focus following the game's on Tab, and the game's following
// the page's; a radio button, the check box and the picture buttons worked through the twin
// alone; the game screen's controls hidden and shown with the round. In Chromium, the same
// as its accessibility tree gives a screen reader (the DevTools protocol's Accessibility domain).
// Last, the page's focus back with the game's after an error box.
// Usage: node tests/web/twin.mjs build-web/site
import path from 'node:path';
import {browserName, launchBrowser, servePage} from '../../tools/web/page.mjs';

const [site] = process.argv.slice(2);
// The easy level's tune is missing, for an error box at the end.
const {server, url} = await servePage(site, (name, response) => {
    if (path.basename(name) !== '7.mid')
        return false;
    response.writeHead(404);
    response.end();
    return true;
});
const browser = await launchBrowser(['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                                     '--force-renderer-accessibility']);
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

async function until(page, predicate, arg, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const value = await page.evaluate(predicate, arg);
        if (value)
            return true;
        if (Date.now() > end) {
            fail(`timed out waiting for ${what}`);
            return false;
        }
        await sleep(20);
    }
}

const page = await browser.newPage();
page.on('pageerror', error => fail(`page error: ${error.message}`));
await page.setViewport({width: 1024, height: 768});
await page.goto(url, {waitUntil: 'load'});
await until(page, () => typeof korvalen !== 'undefined' && korvalen.calledRun && korvalen._korvalen_shownScreens() === 1
            && !!document.querySelector('.korvalen-twin:not([hidden]) button'), null, 20000, 'the menu and its twin');

await page.evaluate(() => {
    window.gameFocus = () => korvalen.UTF8ToString(korvalen._korvalen_focus());
    // The twin element of the screen on top named so (by its label, its legend or its text), a
    // control before a label of the same text.
    window.twinNamed = name => {
        const all = [...document.querySelectorAll('.korvalen-twin:not([hidden]) *')];
        return all.find(e => e.getAttribute('aria-label') === name)
               || all.find(e => e.tagName === 'FIELDSET' && e.querySelector('legend').textContent === name)
               || all.find(e => /^(BUTTON|DIV)$/.test(e.tagName) && e.textContent === name);
    };
    // What an element says: tag, type and role, states, value, its place on the page.
    window.twinSays = name => {
        const e = twinNamed(name);
        if (!e)
            return null;
        const r = e.getBoundingClientRect();
        return {
            kind: [e.tagName.toLowerCase(), e.tagName === 'FIELDSET' ? '' : e.type, e.getAttribute('role')]
                      .filter(Boolean).join(' '),
            checked: e.checked, readOnly: e.readOnly, value: e.value, now: e.getAttribute('aria-valuenow'),
            tabIndex: e.tabIndex, shown: !!e.offsetParent || e.getClientRects().length > 0,
            in: e.parentElement.tagName === 'FIELDSET' ? e.parentElement.querySelector('legend').textContent : '',
            rect: [r.left, r.top, r.width, r.height].map(Math.round).join(','),
        };
    };
    window.activeName = () => document.activeElement?.getAttribute('aria-label') || '';
});
const says = name => page.evaluate(n => twinSays(n), name);

// --- The menu's twin: its elements over the controls they stand for, as the game describes them.
const menu = [
    ['Количество букв', {kind: 'input text spinbutton', value: '30', now: '30', rect: '304,400,41,22'}],
    ['Ваш уровень', {kind: 'fieldset', rect: '152,320,129,65'}],
    ['Легко', {kind: 'input radio', checked: true, in: 'Ваш уровень', rect: '168,336,57,17'}],
    ['Трудно', {kind: 'input radio', checked: false, in: 'Ваш уровень', rect: '168,360,65,17'}],
    ['Набор символов', {kind: 'fieldset', rect: '288,320,129,65'}],
    ['Кириллица', {kind: 'input radio', checked: true, in: 'Набор символов', rect: '296,336,113,17'}],
    ['Латиница', {kind: 'input radio', checked: false, in: 'Набор символов', rect: '296,360,113,17'}],
    ['Использовать музыку', {kind: 'input checkbox', checked: true, rect: '200,432,145,17'}],
    ['ДАЛЬШЕ', {kind: 'button button', tabIndex: -1, rect: '464,344,196,24'}],
    ['УЧЕБНИК', {kind: 'button button', tabIndex: -1, rect: '464,384,196,24'}],
    ['ВЫХОД', {kind: 'button button', tabIndex: -1, rect: '464,424,196,24'}],
];
for (const [name, expected] of menu) {
    const got = await says(name);
    if (!check(got, `the menu's twin has no "${name}"`))
        continue;
    for (const [key, value] of Object.entries({...expected, shown: true})) {
        check(got[key] === value, `"${name}": ${key} is ${JSON.stringify(got[key])}, not ${JSON.stringify(value)}`);
    }
}
const memo = await page.evaluate(() => {
    const e = document.querySelector('.korvalen-twin:not([hidden]) textarea');
    return e && {readOnly: e.readOnly, lines: e.value.split('\n').length, first: e.value.split('\n')[0]};
});
check(memo?.readOnly && memo.lines === 8 && memo.first.includes('Клавиатурный тренажер'),
      `the description is not read-only text of 8 lines: ${JSON.stringify(memo)}`);
check(await page.evaluate(() => getComputedStyle(document.querySelector('.korvalen-twin')).opacity === '0'
                          && getComputedStyle(document.querySelector('.korvalen-twin')).pointerEvents === 'none'),
      'the twin shows on the page or takes the pointer');

// In Chromium, as its accessibility tree gives it to a screen reader.
let cdp = null;
async function axNodes() {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter(n => !n.ignored).map(n => {
        const p = Object.fromEntries((n.properties || []).map(q => [q.name, q.value.value]));
        return {role: n.role?.value, name: n.name?.value, checked: p.checked, focused: p.focused === true};
    });
}
if (browserName === 'chromium') {
    cdp = await page.target().createCDPSession();
    await cdp.send('Accessibility.enable');
    const nodes = await axNodes();
    const wanted = [['spinbutton', 'Количество букв', undefined], ['group', 'Ваш уровень', undefined],
                    ['radio', 'Легко', 'true'], ['radio', 'Трудно', 'false'], ['group', 'Набор символов', undefined],
                    ['radio', 'Кириллица', 'true'], ['radio', 'Латиница', 'false'],
                    ['checkbox', 'Использовать музыку', 'true'], ['button', 'ДАЛЬШЕ', undefined],
                    ['button', 'УЧЕБНИК', undefined], ['button', 'ВЫХОД', undefined]];
    for (const [role, name, checked] of wanted)
        check(nodes.some(n => n.role === role && n.name === name && n.checked === checked),
              `no ${role} "${name}"${checked ? ` checked=${checked}` : ''} in the accessibility tree`);
    check(nodes.some(n => n.role === 'spinbutton' && n.focused), 'the count field is not focused in the tree');
    check(nodes.filter(n => n.role === 'LineBreak').length === 7, 'the description is not 8 lines in the tree');
    // The screens behind the menu are not there.
    for (const name of ['НАЧАТЬ', 'НАЗАД', 'Ввод буквы', 'ОКЕЙ'])
        check(!nodes.some(n => n.name === name), `"${name}" of a hidden screen is in the accessibility tree`);
}

// --- Focus in step: Tab moves the game's focus, and the page's follows it to the same name.
check(await page.evaluate(() => activeName()) === 'Количество букв', 'the page focus is not on the count field');
const steps = [['Tab', 'Легко'], ['Tab', 'Кириллица'], ['Tab', 'Использовать музыку'], ['Shift+Tab', 'Кириллица'],
               ['Tab', 'Использовать музыку'], ['Tab', 'Количество букв']];
for (const [key, name] of steps) {
    if (key === 'Shift+Tab') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
    } else {
        await page.keyboard.press(key);
    }
    await until(page, n => gameFocus() === n && activeName() === n, name, 3000,
                `${key} to "${name}" in the game and on the page (game "${await page.evaluate(() => gameFocus())}")`);
}
// Keys on the page's focus still reach the game, which alone edits the field: the twin shows its text.
await page.keyboard.press('Backspace');
await page.keyboard.type('3');
await until(page, () => twinSays('Количество букв').value === '3' && twinSays('Количество букв').now === '3', null,
            3000, 'the count field\'s twin to read 3');

// The description read line by line: Firefox moves the caret of read-only text on the arrows
// (Chromium only with caret browsing), which still reach the game.
if (browserName === 'firefox') {
    await page.evaluate(() => document.querySelector('.korvalen-twin:not([hidden]) textarea').focus());
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    check(await page.evaluate(() => {
        const e = document.activeElement;
        return e.tagName === 'TEXTAREA' && e.value.slice(0, e.selectionStart).split('\n').length === 3;
    }), 'the arrows do not move through the description\'s lines');
}

// The page's focus moved by a screen reader: the game's follows.
await page.evaluate(() => twinNamed('Использовать музыку').focus());
await until(page, () => gameFocus() === 'Использовать музыку', null, 3000, 'the game focus on the check box');
// Space toggles it once, the game's toggle alone: the page's own click on the key would undo it.
for (const checked of [false, true]) {
    await page.keyboard.press(' ');
    await sleep(300);
    check(await page.evaluate(() => twinSays('Использовать музыку').checked) === checked,
          `Space did not toggle the check box ${checked ? 'on' : 'off'} once`);
}

// --- Clicked through the twin: a radio button chooses, the check box toggles, in the game.
await page.evaluate(() => twinNamed('Трудно').click());
await until(page, () => twinSays('Трудно').checked && !twinSays('Легко').checked, null, 3000,
            '"Трудно" checked through the twin');
// The group stands for its checked button in the focus order: the game's level is hard.
await page.keyboard.press('Tab');
await page.keyboard.press('Tab');
await until(page, () => gameFocus() === 'Трудно', null, 3000, 'Tab from the count field to "Трудно"');
await page.evaluate(() => twinNamed('Легко').click());
await page.evaluate(() => twinNamed('Латиница').click());
await page.evaluate(() => twinNamed('Использовать музыку').click());
await until(page, () => twinSays('Легко').checked && twinSays('Латиница').checked
            && !twinSays('Использовать музыку').checked, null, 3000, 'easy, Latin and no music chosen through the twin');

// --- ДАЛЬШЕ and НАЧАТЬ pressed through the twin, as a screen reader's virtual cursor does.
await page.evaluate(() => twinNamed('ДАЛЬШЕ').click());
await until(page, () => twinNamed('НАЧАТЬ') && gameFocus() === 'Ввод буквы' && activeName() === 'Ввод буквы', null,
            5000, 'the game screen, its input box focused on the page too');
check(await page.evaluate(() => document.querySelectorAll('.korvalen-twin:not([hidden])').length) === 1,
      'more than the game screen\'s twin shows');
const hints = await page.evaluate(() => [...document.querySelectorAll('.korvalen-twin:not([hidden]) div')]
    .filter(e => !e.textContent).map(e => e.hidden));
check(hints.length === 2 && hints.every(Boolean), `the empty layout hints are not hidden: ${JSON.stringify(hints)}`);
check((await says('Номер буквы: 0'))?.kind === 'div', 'the counter is not read as "Номер буквы: 0"');
await page.keyboard.press('q');
await until(page, () => twinSays('Ввод буквы').value === 'Q', null, 3000, 'the input box\'s twin to read "Q"');
check((await says('Буква'))?.readOnly === true, 'the letter box is not read-only');

await page.evaluate(() => twinNamed('НАЧАТЬ').click());
await until(page, () => /^[а-яё -]+$/.test(document.getElementById('korvalen-announcer')?.textContent || ''), null,
            5000, 'a letter said in the live region');
await until(page, () => !twinSays('НАЧАТЬ').shown && twinSays('Номер буквы: 1'), null, 3000,
            'НАЧАТЬ hidden and the counter at 1 during the round');
if (cdp) {
    const nodes = await axNodes();
    check(!nodes.some(n => n.name === 'НАЧАТЬ'), 'НАЧАТЬ is in the accessibility tree during the round');
    check(nodes.some(n => n.role === 'textbox' && n.name === 'Ввод буквы' && n.focused),
          'the input box is not focused in the accessibility tree');
}
// The round left alone ends with a miss; НАЧАТЬ is back.
await until(page, () => /^промах/.test(document.getElementById('korvalen-announcer').textContent), null, 15000,
            'the miss');
await until(page, () => twinSays('НАЧАТЬ')?.shown, null, 3000, 'НАЧАТЬ shown again after the round');

// НАЗАД: the menu's twin again, its focus where it was.
await page.evaluate(() => twinNamed('НАЗАД').click());
await until(page, () => twinNamed('ДАЛЬШЕ') && gameFocus() && activeName() === gameFocus(), null, 5000,
            'the menu again, the page focus with the game\'s');

// With music, the missing tune's error box takes the page's focus; closed, the focus is the game's again.
await page.evaluate(() => twinNamed('Использовать музыку').click());
await until(page, () => twinSays('Использовать музыку').checked, null, 3000, 'music chosen through the twin');
await page.evaluate(() => twinNamed('ДАЛЬШЕ').click());
if (await until(page, () => !document.getElementById('errorbox').hidden
                && document.activeElement === document.getElementById('errorok'), null, 10000, 'the error box')) {
    await page.keyboard.press('Enter');
    await until(page, () => document.getElementById('errorbox').hidden && gameFocus() === 'Ввод буквы'
                && activeName() === 'Ввод буквы', null, 5000, 'the page focus on the input box after the error box');
}

await browser.close();
server.close();
console.log(failures ? `${failures} failed` : `the controls' twin read and worked in ${browserName}`);
process.exit(failures ? 1 : 0);
