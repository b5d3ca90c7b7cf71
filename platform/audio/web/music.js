// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tunes fetched beside the page and played by FluidSynth for the web (js-synthesizer) from
// the GM SoundFont, both loaded when music is first wanted.
mergeInto(LibraryManager.library, {
    $KVM: {
        tunes: {},
        next: 1,
        context: null,
        synth: null,
        node: null,
        playing: 0,
        loading: null,
        script: function (src) {
            return new Promise(function (resolve, reject) {
                const element = document.createElement('script');
                element.src = src;
                element.onload = resolve;
                element.onerror = function () { reject(new Error(src)); };
                document.head.appendChild(element);
            });
        },
        // The synthesizer and its SoundFont, once.
        load: function () {
            if (!KVM.loading) {
                KVM.loading = (async function () {
                    await KVM.script('libfluidsynth.js');
                    await KVM.script('js-synthesizer.min.js');
                    await JSSynth.waitForReady();
                    const response = await fetch(Module['soundFont'] || 'TimGM6mb.sf2');
                    if (!response.ok)
                        throw new Error('SoundFont ' + response.status);
                    const font = await response.arrayBuffer();
                    const synth = new JSSynth.Synthesizer();
                    synth.init(KVM.context.sampleRate);
                    KVM.node = synth.createAudioNode(KVM.context, 8192);
                    KVM.node.connect(KVM.context.destination);
                    await synth.loadSFont(font);
                    KVM.synth = synth;
                })();
                KVM.loading.catch(function () { KVM.loading = null; });
            }
            return KVM.loading;
        },
    },

    kv_fetch__deps: ['malloc'],
    kv_fetch__sig: 'iii',
    kv_fetch: function (namePtr, sizePtr) {
        return Asyncify.handleSleep(function (wakeUp) {
            fetch(UTF8ToString(namePtr), {cache: 'no-store'}).then(function (response) {
                if (!response.ok) {
                    HEAP32[sizePtr >> 2] = -response.status;
                    wakeUp(0);
                    return;
                }
                return response.arrayBuffer().then(function (buffer) {
                    const bytes = new Uint8Array(buffer);
                    const data = _malloc(Math.max(bytes.length, 1));
                    HEAPU8.set(bytes, data);
                    HEAP32[sizePtr >> 2] = bytes.length;
                    wakeUp(data);
                });
            }).catch(function () {
                HEAP32[sizePtr >> 2] = -1;
                wakeUp(0);
            });
        });
    },

    kv_musicOpen__deps: ['$KVM'],
    kv_musicOpen: function (namePtr) {
        const id = KVM.next++;
        KVM.tunes[id] = UTF8ToString(namePtr);
        return id;
    },

    // Starts a tune: true once the audio graph runs and the player has started.
    kv_musicPlay__deps: ['$KVM'],
    kv_musicPlay__sig: 'ii',
    kv_musicPlay: function (id) {
        return Asyncify.handleSleep(function (wakeUp) {
            (async function () {
                if (!KVM.context)
                    KVM.context = new (window.AudioContext || window.webkitAudioContext)();
                // A browser that withholds sound leaves the promise pending: give it a while.
                await Promise.race([KVM.context.resume(), new Promise(function (resolve) { setTimeout(resolve, 3000); })]);
                if (KVM.context.state !== 'running')
                    throw new Error('the browser did not start the audio');
                await KVM.load();
                const response = await fetch(KVM.tunes[id], {cache: 'force-cache'});
                const tune = await response.arrayBuffer();
                KVM.synth.stopPlayer();
                await KVM.synth.resetPlayer();
                await KVM.synth.addSMFDataToPlayer(tune);
                await KVM.synth.playPlayer();
                KVM.playing = id;
                return KVM.context.state === 'running' ? 1 : 0;
            })().then(wakeUp, function (error) {
                console.error('korvalen: music', error);
                wakeUp(0);
            });
        });
    },

    kv_musicStop__deps: ['$KVM'],
    kv_musicStop: function (id) {
        if (KVM.playing !== id || !KVM.synth)
            return;
        KVM.synth.stopPlayer();
        KVM.synth.midiAllSoundsOff();
        KVM.playing = 0;
        KVM.context.suspend();
    },

    kv_musicClose__deps: ['$KVM', 'kv_musicStop'],
    kv_musicClose: function (id) {
        _kv_musicStop(id);
        delete KVM.tunes[id];
    },

    kv_musicPlaying__deps: ['$KVM'],
    kv_musicPlaying: function (id) {
        return KVM.playing === id && KVM.synth && KVM.synth.isPlayerPlaying() ? 1 : 0;
    },

    // For the page's tests and the end screen: the audio graph's state and the tune playing.
    kv_musicInit__deps: ['$KVM'],
    kv_musicInit__postset: 'Module["kvMusic"] = function () { return {state: KVM.context ? KVM.context.state : "none", ' +
        'playing: KVM.playing !== 0, loaded: !!KVM.synth}; }; ' +
        'Module["kvStopMusic"] = function () { if (KVM.synth) { KVM.synth.stopPlayer(); KVM.playing = 0; } ' +
        'if (KVM.context) KVM.context.close(); };',
    kv_musicInit: function () { },
});
