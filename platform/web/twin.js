// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's twin of the drawn controls (web/twin.cpp): a real element for each control, over
// its place on the canvas, with the name, role and states a browser screen reader reads. The
// twin is transparent and lets the pointer through to the canvas, so nothing on screen
// changes and the mouse plays as before. Its focus and its clicks go into the input queue: the
// game's focus follows the page's, and a click runs the control's action. The page's focus
// follows the game's in turn, without scrolling; the keys still go to the game (library.js).
mergeInto(LibraryManager.library, {
    $KVTwin__deps: ['$KV'],
    $KVTwin: {
        // Each screen's twin, and each control's element, by number.
        screens: {},
        elements: {},
        // The element of the game's focus: its focus is no news to the game.
        gameFocus: null,
        frame: 0,
        // The element for a role (accessible::Role's order) and its way back to the game.
        make: function (id, role, flags) {
            let element;
            switch (role) {
            case 0: // push button: a picture button, never focused by the keys
                element = document.createElement('button');
                element.type = 'button';
                element.tabIndex = -1;
                break;
            case 1: // text: an edit box, or the memo read line by line
                element = document.createElement(flags & 8 ? 'textarea' : 'input');
                if (flags & 8)
                    element.wrap = 'off'; // a line of the memo is a line of its twin
                else
                    element.type = 'text';
                break;
            case 3: // a group of radio buttons
                element = document.createElement('fieldset');
                element.appendChild(document.createElement('legend'));
                element.firstChild.style.cssText = 'position:absolute;left:0;top:0;margin:0;padding:0';
                break;
            case 4:
            case 5:
                element = document.createElement('input');
                element.type = role === 4 ? 'radio' : 'checkbox';
                break;
            case 6: // the count field: text that the arrows step
                element = document.createElement('input');
                element.type = 'text';
                element.setAttribute('role', 'spinbutton');
                element.inputMode = 'numeric';
                break;
            default: // a label: static text
                element = document.createElement('div');
                break;
            }
            if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) {
                element.autocomplete = 'off';
                element.spellcheck = false;
            }
            if (role !== 2 && role !== 3) {
                element.addEventListener('focus', function () {
                    if (element !== KVTwin.gameFocus)
                        KV.push({type: 7, x: id});
                });
            }
            if (role === 0 || role === 4 || role === 5) {
                // The game checks and unchecks; the twin shows what it then says.
                element.addEventListener('click', function (e) {
                    e.preventDefault();
                    KV.push({type: 8, x: id});
                });
            }
            return element;
        },
        label: function (element, name) {
            if (name)
                element.setAttribute('aria-label', name);
            else
                element.removeAttribute('aria-label');
        },
    },

    kv_twinScreen__deps: ['$KVTwin'],
    kv_twinScreen: function (screen) {
        const twin = document.createElement('div');
        twin.className = 'korvalen-twin';
        twin.hidden = true;
        twin.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%;margin:0;padding:0;opacity:0;'
                             + 'pointer-events:none;overflow:hidden';
        const after = Object.values(KVTwin.screens).pop() || document.getElementById('screen');
        if (after)
            after.after(twin);
        else
            document.body.appendChild(twin);
        KVTwin.screens[screen] = twin;
    },
    kv_twinScreenGone__deps: ['$KVTwin'],
    kv_twinScreenGone: function (screen) {
        const twin = KVTwin.screens[screen];
        delete KVTwin.screens[screen];
        if (twin)
            twin.remove();
    },
    kv_twinOnTop__deps: ['$KVTwin'],
    kv_twinOnTop: function (screen, onTop) {
        const twin = KVTwin.screens[screen];
        if (twin)
            twin.hidden = !onTop;
    },

    // A control's element, made on first sight under its parent (a group) or its screen's twin;
    // flags: 1 shown, 2 checked, 4 read-only, 8 several lines. Bounds in CSS pixels, which are
    // the game's 96-dpi pixels, in its parent.
    kv_twinUpdate__deps: ['$KVTwin'],
    kv_twinUpdate: function (id, screen, parent, role, namePtr, valuePtr, flags, valueNow, x, y, w, h) {
        let element = KVTwin.elements[id];
        if (!element) {
            element = KVTwin.make(id, role, flags);
            KVTwin.elements[id] = element;
            const into = parent ? KVTwin.elements[parent] : KVTwin.screens[screen];
            if (into)
                into.appendChild(element);
        }
        const name = UTF8ToString(namePtr);
        const value = UTF8ToString(valuePtr);
        element.hidden = !(flags & 1);
        element.style.cssText = 'position:absolute;margin:0;padding:0;border:0;box-sizing:border-box;min-width:0;'
                                + 'left:' + x + 'px;top:' + y + 'px;width:' + w + 'px;height:' + h + 'px';
        switch (role) {
        case 0:
        case 2:
            if (element.textContent !== name)
                element.textContent = name;
            break;
        case 3:
            element.firstChild.textContent = name;
            break;
        case 4:
        case 5:
            KVTwin.label(element, name);
            if (parent)
                element.name = 'korvalen-group-' + parent;
            element.checked = (flags & 2) !== 0;
            break;
        default:
            KVTwin.label(element, name);
            if (element.value !== value) {
                element.value = value;
                // The memo is read from its first line.
                if (flags & 8)
                    element.setSelectionRange(0, 0);
            }
            element.readOnly = (flags & 4) !== 0;
            if (role === 6) {
                element.setAttribute('aria-valuenow', valueNow);
                element.setAttribute('aria-valuetext', value);
            }
            break;
        }
    },
    kv_twinRemove__deps: ['$KVTwin'],
    kv_twinRemove: function (id) {
        const element = KVTwin.elements[id];
        delete KVTwin.elements[id];
        if (element === KVTwin.gameFocus)
            KVTwin.gameFocus = null;
        if (element)
            element.remove();
    },

    // The game's focus moved to a control's element (0: to none of them).
    kv_twinFocus__deps: ['$KVTwin'],
    kv_twinFocus: function (id) {
        const element = id ? KVTwin.elements[id] || null : null;
        KVTwin.gameFocus = element;
        const active = document.activeElement;
        if (element) {
            if (active !== element)
                element.focus({preventScroll: true});
        } else if (active && active.closest && active.closest('.korvalen-twin')) {
            active.blur();
        }
    },

    // The twin is brought up to date at the next display frame.
    kv_twinSchedule__deps: ['$KVTwin'],
    kv_twinSchedule: function () {
        if (!KVTwin.frame)
            KVTwin.frame = requestAnimationFrame(function () {
                KVTwin.frame = 0;
                Module['_korvalen_twin']();
            });
    },
});
