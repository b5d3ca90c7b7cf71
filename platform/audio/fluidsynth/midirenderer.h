// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/midifile.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct FluidSynthApi;

// A synthesizer from SoundFont stepping through a tune as it renders: events are sent on the exact sample they fall on,
// so the timing comes from the sound itself, whether it goes to a device or to memory.
//
// render() runs on the sound thread and never waits for a lock or reads the disk:
// the tune's instruments are loaded when the renderer is made. The control calls
// may come from any other thread and take effect at the start of the next block.
class MidiRenderer {
public:
    static constexpr int sampleRate = SoundFont::sampleRate;

    // Throws platform::Error when the SoundFont cannot be had. soundFont: a file to load,
    // or empty for the installed General MIDI SoundFont.
    explicit MidiRenderer(const MidiFile &tune, const std::string &soundFont = {});
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer &) = delete;
    MidiRenderer &operator=(const MidiRenderer &) = delete;

    // The synthesizer's settings, for opening an audio driver on the same rate.
    fluid_settings_t *settings() const { return m_loaded.settings; }

    void play();
    void stop();
    void rewind();
    bool isPlaying() const;
    bool atEnd() const;

    // Fills both channels with the next frames; silence (and fading notes) when stopped.
    void render(float *left, float *right, int frames);

private:
    int64_t frameOf(const MidiEvent &event) const;
    void loadInstruments();
    void sendDueEvents();
    void send(const MidiEvent &event);
    void silenceAll();

    MidiFile m_tune;
    int64_t m_endFrame;
    LoadedSynth m_loaded;
    fluid_synth_t *m_synth;
    // FluidSynth's functions, taken once: the sound thread calls them for every event.
    const FluidSynthApi &m_fluid;

    // Shared between the control and the sound thread.
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_atEnd{false};
    std::atomic<bool> m_rewindPending{false};
    std::atomic<bool> m_releasePending{false};

    // The sound thread's own.
    int64_t m_frame = 0;
    size_t m_next = 0;
    // Stopped or ended, with every voice and the reverberation died away: the
    // synthesizer would only compute silence, so it rests until the next play.
    bool m_resting = false;
};

} // namespace platform
