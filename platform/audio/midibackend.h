// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/mediaplayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MidiFile;

// Plays one checked tune on a platform's synthesizer. Control calls come from
// the user-interface thread; the sound runs on the backend's own thread.
class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    // Opens a sound output for this tune alone, read and checked from fileName;
    // throws platform::Error.
    virtual void open(const std::string &fileName, const MidiFile &tune) = 0;
    // Starts or resumes from the current position; the tune plays once and stops.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Moves back to the start; takes effect before the next sound.
    virtual void rewind() = 0;
    // Stops the sound and releases the output; harmless when not open.
    virtual void close() = 0;

    virtual bool isPlaying() const = 0;
    virtual bool atEnd() const = 0;

    // Renders the open tune from its start, as interleaved stereo at
    // renderSampleRate, without touching any device: until the tune and its
    // last notes have died away, or maxSeconds.
    virtual std::vector<float> renderOffline(int maxSeconds) const = 0;

    static constexpr int renderSampleRate = 44100;
};

// This platform's backend (FluidSynth on Linux, MCI on Windows, js-synthesizer in the browser).
std::unique_ptr<MidiBackend> createPlatformMidiBackend();
// Starts loading what this platform's synthesizer needs (a SoundFont) in the background.
void preloadPlatformMidiBackend();

} // namespace platform
