// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/midibackend.h"
#include "platform/midifile.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace platform {

class MidiRenderer;

// The Linux backend: a FluidSynth synthesizer of its own per open tune, heard
// through the first audio driver that opens (PulseAudio, PipeWire, ALSA, then
// whatever else the FluidSynth build offers).
class FluidSynthBackend final : public MidiBackend {
public:
    explicit FluidSynthBackend(AudioOutput output);
    ~FluidSynthBackend() override;

    void open(const std::string &fileName, const MidiFile &tune) override;
    void play() override;
    void stop() override;
    void rewind() override;
    void close() override;
    bool isPlaying() const override;
    bool atEnd() const override;
    std::vector<float> renderOffline(int maxSeconds) const override;

    // Tests: try only these audio drivers, in this order, instead of the preferred
    // ones (an empty list restores them); a name FluidSynth lacks is skipped.
    static void setDriverOrderForTesting(const std::vector<std::string> &drivers);

private:
    void openDevice();
    void startNullOutput();
    void runNullOutput();

    AudioOutput m_output;
    MidiFile m_tune;
    std::unique_ptr<MidiRenderer> m_renderer;
    fluid_audio_driver_t *m_driver = nullptr;
    std::thread m_nullOutput;
    std::atomic<bool> m_nullOutputRunning{false};
};

} // namespace platform
