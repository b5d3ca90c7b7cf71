// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/midibackend.h"

#include "platform/audio/mci/mci.h"

#include "platform/error.h"

namespace platform {

namespace {

// The tune on the multimedia control interface's sequencer: the system's own synthesizer
// plays it, the file having passed our own MIDI check first.
class MciBackend final : public MidiBackend {
public:
    void open(const std::string &fileName, const MidiFile &) override { m_sequencer.open(fileName); }
    void play() override { m_sequencer.play(); }
    void stop() override { m_sequencer.stop(); }
    // The sequencer rewinds by itself when asked to play at the end.
    void rewind() override { }
    void close() override { m_sequencer.close(); }
    bool isPlaying() const override { return m_sequencer.isPlaying(); }
    bool atEnd() const override { return false; }
    std::vector<float> renderOffline(int) const override
    {
        throw Error("Запись мелодии без звукового устройства здесь недоступна.");
    }

private:
    win32::MciSequencer m_sequencer;
};

} // namespace

std::unique_ptr<MidiBackend> createPlatformMidiBackend() { return std::make_unique<MciBackend>(); }

void preloadPlatformMidiBackend()
{
    // The system's synthesizer needs nothing loaded ahead.
}

} // namespace platform
