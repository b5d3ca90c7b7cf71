// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/audio/midibackend.h"
#include "platform/core/midifile.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class MidiRenderer;

// Where a FluidSynth backend's sound goes: something that pulls blocks from the renderer on a
// thread of its own, at the pace of its output.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Starts pulling; throws platform::Error when there is no output to be had.
    virtual void start(MidiRenderer &renderer) = 0;
    // Stops pulling; the renderer is not touched once this returns. Harmless when not started.
    virtual void stop() = 0;
};

// The system's sound output, through the first FluidSynth audio driver that opens among
// drivers (empty: PulseAudio, PipeWire, ALSA, then whatever else the FluidSynth build offers;
// a name FluidSynth lacks is skipped).
std::unique_ptr<SoundSink> makeDeviceSink(std::vector<std::string> drivers = {});

// The Linux backend: a FluidSynth synthesizer of its own per open tune, loaded from soundFont
// (empty: the installed General MIDI SoundFont), heard through sink (default: the device).
class FluidSynthBackend final : public MidiBackend {
public:
    explicit FluidSynthBackend(std::unique_ptr<SoundSink> sink = makeDeviceSink(), std::string soundFont = {});
    ~FluidSynthBackend() override;

    void open(const std::string &fileName, const MidiFile &tune) override;
    void play() override;
    void stop() override;
    void rewind() override;
    void close() override;
    bool isPlaying() const override;
    bool atEnd() const override;
    std::vector<float> renderOffline(int maxSeconds) const override;

private:
    std::unique_ptr<SoundSink> m_sink;
    std::string m_soundFont;
    MidiFile m_tune;
    std::unique_ptr<MidiRenderer> m_renderer;
};

} // namespace platform
