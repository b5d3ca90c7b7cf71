// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace platform {

// A FluidSynth synthesizer with the General MIDI SoundFont loaded, and the
// settings it was made with (an audio driver for it needs them).
struct LoadedSynth {
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
};

// The system General MIDI SoundFont. The first synthesizer is made on a background
// thread, started by preload() or by the first taker; later ones are made by the
// taker. Only the instruments a tune selects are read, so the large banks load in tens
// of milliseconds. A synthesizer handed back is destroyed at once: it holds tens of
// megabytes that no screen without music needs.
class SoundFont {
public:
    static constexpr int sampleRate = 44100;

    // Starts loading in the background; later calls do nothing.
    static void preload();
    // Waits for the load started by preload() (starting it if need be) and
    // returns a synthesizer for the caller's own use. Throws platform::Error
    // when there is no SoundFont or it cannot be loaded. A soundFont file other
    // than the installed one (empty) drops what is loaded and loads that file.
    static LoadedSynth acquire(const std::string &soundFont = {});
    // Takes back a synthesizer from acquire(), sounding or not, and destroys it.
    static void release(LoadedSynth synth);
    // The first General MIDI SoundFont installed, or an empty string.
    static std::string findInstalled();
};

} // namespace platform
