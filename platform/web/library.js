// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web backend: one full-window canvas kept at device pixels, the
// input queue the program's waits read, the error box and the end screen. The program draws
// into a canvas off the page as it goes; the areas it drew are copied to the page's canvas
// once per display frame, in one requestAnimationFrame callback, so the page shows each
// frame the state at that frame and the browser composites no more than the display shows.
mergeInto(LibraryManager.library, {
    $KV: {
        canvas: null,
        view: null,
        ctx: null,
        // The drawn areas not yet on the page, as one box in device pixels, and the frame asked for.
        dirty: null,
        frame: 0,
        scale: 1,
        events: [],
        wake: null,
        images: {},
        errorBoxOpen: false,
        layout: 0,
        fonts: {},
        systemColours: {},
        push: function (event) {
            if (KV.errorBoxOpen)
                return;
            KV.events.push(event);
            if (KV.wake) {
                const wake = KV.wake;
                KV.wake = null;
                wake();
            }
        },
        // 1 Latin, 2 Cyrillic, 0 unknown: the letter the Q key types in the active layout.
        readLayout: function () {
            if (!navigator.keyboard || !navigator.keyboard.getLayoutMap)
                return;
            navigator.keyboard.getLayoutMap().then(function (map) {
                const q = map.get('KeyQ') || '';
                KV.layout = /^[a-z]$/i.test(q) ? 1 : /^[\u0400-\u04FF]$/.test(q) ? 2 : 0;
            }, function () { });
        },
        font: function (facePtr, px, bold) {
            const key = facePtr + ':' + px + ':' + bold;
            let font = KV.fonts[key];
            if (!font) {
                const face = UTF8ToString(facePtr);
                const fallback = face === 'Times New Roman' ? 'serif' : 'sans-serif';
                font = (bold ? 'bold ' : '') + px + 'px "' + face + '", ' + fallback;
                KV.fonts[key] = font;
            }
            return font;
        },
        colour: function (rgb) { return '#' + (0x1000000 | rgb).toString(16).slice(1); },
        // An area drawn into, in 96-dpi pixels: on the page at the next frame.
        drawn: function (x, y, w, h) {
            const s = KV.scale;
            const left = Math.max(0, Math.floor(x * s)), top = Math.max(0, Math.floor(y * s));
            const right = Math.min(KV.canvas.width, Math.ceil((x + w) * s));
            const bottom = Math.min(KV.canvas.height, Math.ceil((y + h) * s));
            if (right <= left || bottom <= top)
                return;
            const d = KV.dirty;
            KV.dirty = d ? [Math.min(d[0], left), Math.min(d[1], top), Math.max(d[2], right), Math.max(d[3], bottom)]
                         : [left, top, right, bottom];
            if (!KV.frame)
                KV.frame = requestAnimationFrame(KV.show);
        },
        show: function () {
            KV.frame = 0;
            Module['_korvalen_paint']();
            const d = KV.dirty;
            KV.dirty = null;
            if (d)
                KV.view.drawImage(KV.ctx.canvas, d[0], d[1], d[2] - d[0], d[3] - d[1], d[0], d[1], d[2] - d[0], d[3] - d[1]);
        },
    },

    kv_init__deps: ['$KV'],
    kv_init: function () {
        const canvas = document.getElementById('screen');
        KV.canvas = canvas;
        KV.view = canvas.getContext('2d', {alpha: false});
        const backing = document.createElement('canvas');
        KV.ctx = backing.getContext('2d', {alpha: false});
        const resize = function () {
            KV.scale = window.devicePixelRatio || 1;
            canvas.style.width = window.innerWidth + 'px';
            canvas.style.height = window.innerHeight + 'px';
            canvas.width = backing.width = Math.round(window.innerWidth * KV.scale);
            canvas.height = backing.height = Math.round(window.innerHeight * KV.scale);
            KV.view.imageSmoothingEnabled = false;
            KV.ctx.setTransform(KV.scale, 0, 0, KV.scale, 0, 0);
            KV.ctx.imageSmoothingEnabled = false;
            KV.ctx.textBaseline = 'alphabetic';
        };
        resize();
        window.addEventListener('resize', function () {
            resize();
            KV.push({type: 5});
        });
        const modifiers = function (e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); };
        window.addEventListener('keydown', function (e) {
            KV.readLayout();
            // Ctrl and Alt chords stay the browser's (reload, its own shortcuts).
            if (e.ctrlKey || e.altKey || e.metaKey)
                return;
            // In the controls' twin (twin.js) the memo's caret moves too, so a screen reader
            // reads it line by line.
            if (!(e.target instanceof HTMLTextAreaElement && /^(Arrow|Page|Home$|End$)/.test(e.key)))
                e.preventDefault();
            KV.push({type: 1, key: e.key, mods: modifiers(e)});
        });
        window.addEventListener('keyup', function (e) {
            if (!(e.ctrlKey || e.altKey || e.metaKey))
                e.preventDefault();
        });
        const at = function (e, type) {
            KV.push({type: type, x: Math.floor(e.clientX), y: Math.floor(e.clientY), button: e.button,
                     mods: modifiers(e)});
        };
        canvas.addEventListener('mousedown', function (e) { e.preventDefault(); at(e, 2); });
        window.addEventListener('mouseup', function (e) { at(e, 3); });
        window.addEventListener('mousemove', function (e) { at(e, 4); });
        canvas.addEventListener('mouseleave', function (e) { at(e, 6); });
        canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
        window.addEventListener('focus', function () { KV.readLayout(); });
        KV.readLayout();
    },

    // The program has areas to paint at the next frame.
    kv_requestFrame__deps: ['$KV'],
    kv_requestFrame: function () {
        if (!KV.frame)
            KV.frame = requestAnimationFrame(KV.show);
    },

    kv_clientWidth__deps: ['$KV'],
    kv_clientWidth: function () { return window.innerWidth; },
    kv_clientHeight__deps: ['$KV'],
    kv_clientHeight: function () { return window.innerHeight; },
    kv_layout__deps: ['$KV'],
    kv_layout: function () { return KV.layout; },

    // The next input event into out[0..4] (type, x or modifiers, y, button) and its key's
    // name into text; 0 when none is waiting.
    kv_nextEvent__deps: ['$KV'],
    kv_nextEvent: function (out, text, textSize) {
        const e = KV.events.shift();
        if (!e)
            return 0;
        HEAP32[(out >> 2) + 0] = e.type;
        HEAP32[(out >> 2) + 1] = e.x || 0;
        HEAP32[(out >> 2) + 2] = e.y || 0;
        HEAP32[(out >> 2) + 3] = e.button || 0;
        HEAP32[(out >> 2) + 4] = e.mods || 0;
        stringToUTF8(e.key || '', text, textSize);
        return e.type;
    },

    kv_save__deps: ['$KV'],
    kv_save: function (x, y, w, h) {
        KV.ctx.save();
        KV.ctx.beginPath();
        KV.ctx.rect(x, y, w, h);
        KV.ctx.clip();
    },
    kv_restore__deps: ['$KV'],
    kv_restore: function () { KV.ctx.restore(); },

    kv_fillRect__deps: ['$KV'],
    kv_fillRect: function (x, y, w, h, rgb) {
        KV.ctx.fillStyle = KV.colour(rgb);
        KV.ctx.fillRect(x, y, w, h);
        KV.drawn(x, y, w, h);
    },

    // A filled ellipse inside the rectangle with a one-pixel outline along its inside.
    kv_ellipse__deps: ['$KV'],
    kv_ellipse: function (x, y, w, h, brush, pen) {
        const ctx = KV.ctx;
        ctx.beginPath();
        ctx.ellipse(x + w / 2, y + h / 2, Math.max(w / 2 - 0.5, 0), Math.max(h / 2 - 0.5, 0), 0, 0, 2 * Math.PI);
        ctx.fillStyle = KV.colour(brush);
        ctx.fill();
        ctx.lineWidth = 1;
        ctx.strokeStyle = KV.colour(pen);
        ctx.stroke();
        KV.drawn(x, y, w, h);
    },

    // Text with its cell's top at y; returns nothing.
    kv_text__deps: ['$KV'],
    kv_text: function (textPtr, x, y, facePtr, px, bold, rgb) {
        const ctx = KV.ctx;
        ctx.font = KV.font(facePtr, px, bold);
        ctx.fillStyle = KV.colour(rgb);
        const m = ctx.measureText('Hg');
        const text = UTF8ToString(textPtr);
        ctx.fillText(text, x, y + m.fontBoundingBoxAscent);
        // The cell, and a pixel around it for glyphs that overhang.
        KV.drawn(x - 1, y - 1, ctx.measureText(text).width + 2, m.fontBoundingBoxAscent + m.fontBoundingBoxDescent + 2);
    },
    kv_textWidth__deps: ['$KV'],
    kv_textWidth: function (textPtr, facePtr, px, bold) {
        KV.ctx.font = KV.font(facePtr, px, bold);
        return Math.ceil(KV.ctx.measureText(UTF8ToString(textPtr)).width);
    },
    // The cell height (ascent and descent) of a font.
    kv_cellHeight__deps: ['$KV'],
    kv_cellHeight: function (facePtr, px, bold) {
        KV.ctx.font = KV.font(facePtr, px, bold);
        const m = KV.ctx.measureText('Hg');
        return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    },

    // A decoded picture (0xFFRRGGBB pixels), kept by key; with transparent set, pixels of the
    // bottom-left pixel's colour are left out.
    kv_image__deps: ['$KV'],
    kv_image: function (keyPtr, pixels, width, height, transparent, x, y, w, h) {
        const key = UTF8ToString(keyPtr) + (transparent ? '#t' : '');
        let image = KV.images[key];
        if (!image) {
            image = document.createElement('canvas');
            image.width = width;
            image.height = height;
            const context = image.getContext('2d');
            const data = context.createImageData(width, height);
            const source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
            const clear = source[(height - 1) * width] & 0xFFFFFF;
            for (let i = 0; i < width * height; ++i) {
                const p = source[i];
                data.data[4 * i] = (p >> 16) & 0xFF;
                data.data[4 * i + 1] = (p >> 8) & 0xFF;
                data.data[4 * i + 2] = p & 0xFF;
                data.data[4 * i + 3] = transparent && (p & 0xFFFFFF) === clear ? 0 : 255;
            }
            context.putImageData(data, 0, 0);
            KV.images[key] = image;
        }
        KV.ctx.drawImage(image, x, y, w, h);
        KV.drawn(x, y, w, h);
    },
    kv_hasImage__deps: ['$KV'],
    kv_hasImage: function (keyPtr, transparent) {
        return KV.images[UTF8ToString(keyPtr) + (transparent ? '#t' : '')] ? 1 : 0;
    },

    // A colour the page's style names (a CSS system colour), as 0xRRGGBB.
    kv_systemColour__deps: ['$KV'],
    kv_systemColour: function (namePtr) {
        const name = UTF8ToString(namePtr);
        if (!(name in KV.systemColours)) {
            const probe = document.createElement('span');
            probe.style.color = name;
            document.body.appendChild(probe);
            const parts = getComputedStyle(probe).color.match(/\d+/g) || [0, 0, 0];
            probe.remove();
            KV.systemColours[name] = (parts[0] << 16) | (parts[1] << 8) | (parts[2] << 0);
        }
        return KV.systemColours[name];
    },

    // Sleeps until an input event arrives or ms pass, handing the thread back to the browser.
    kv_wait__deps: ['$KV'],
    kv_wait__sig: 'vi',
    kv_wait: function (ms) {
        return Asyncify.handleSleep(function (wakeUp) {
            let timer = 0;
            const done = function () {
                clearTimeout(timer);
                KV.wake = null;
                wakeUp();
            };
            if (KV.events.length > 0 && !KV.errorBoxOpen) {
                // Still a turn of the browser's loop, so painting and input go on.
                setTimeout(done, 0);
                return;
            }
            KV.wake = done;
            timer = setTimeout(done, ms);
        });
    },

    kv_showErrorBox__deps: ['$KV'],
    kv_showErrorBox: function (captionPtr, textPtr) {
        const box = document.getElementById('errorbox');
        document.getElementById('errorcaption').textContent = UTF8ToString(captionPtr);
        document.getElementById('errortext').textContent = UTF8ToString(textPtr);
        box.hidden = false;
        KV.errorBoxOpen = true;
        const ok = document.getElementById('errorok');
        ok.focus();
        ok.onclick = function () {
            box.hidden = true;
            KV.errorBoxOpen = false;
            if (KV.wake) {
                const wake = KV.wake;
                KV.wake = null;
                wake();
            }
        };
    },
    kv_errorBoxOpen__deps: ['$KV'],
    kv_errorBoxOpen: function () { return KV.errorBoxOpen ? 1 : 0; },

    kv_beep: function () {
        try {
            const audio = new (window.AudioContext || window.webkitAudioContext)();
            const tone = audio.createOscillator();
            const gain = audio.createGain();
            gain.gain.value = 0.1;
            tone.frequency.value = 800;
            tone.connect(gain).connect(audio.destination);
            tone.start();
            tone.stop(audio.currentTime + 0.08);
            tone.onended = function () { audio.close(); };
        } catch (e) {
        }
    },

    kv_ended__deps: ['$KV'],
    kv_ended: function (status) {
        if (Module.kvStopMusic)
            Module.kvStopMusic();
        document.body.innerHTML = '';
        document.body.style.background = '#000';
        const line = document.createElement('p');
        line.id = 'ended';
        line.textContent = 'Игра завершена. Чтобы начать снова, обновите страницу (F5).';
        document.body.appendChild(line);
        document.title = 'Korvalen — игра завершена';
        Module.kvEnded = status;
    },
});
