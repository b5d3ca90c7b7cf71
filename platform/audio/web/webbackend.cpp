// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's synthesizer (music.js): FluidSynth built for the web (js-synthesizer) with a GM
// SoundFont fetched from beside the page when music is first wanted.

#include "platform/audio/midibackend.h"
#include "platform/audio/tunefile.h"
#include "platform/core/midifile.h"
#include "platform/error.h"

extern "C" {
int kv_musicOpen(const char *name);
int kv_musicPlay(int tune);
void kv_musicStop(int tune);
void kv_musicClose(int tune);
int kv_musicPlaying(int tune);
}

namespace platform {

namespace {

class WebMidiBackend : public MidiBackend {
public:
    void open(const std::string &fileName, const MidiFile &) override
    {
        close();
        m_tune = kv_musicOpen(fileName.c_str());
        if (m_tune <= 0)
            throw Error("Не удалось прочитать файл " + quotedFileName(fileName) + ".");
    }

    void play() override
    {
        if (m_tune > 0 && !kv_musicPlay(m_tune))
            throw Error("Музыку не удалось запустить: браузер не даёт воспроизводить звук.");
        m_atEnd = false;
    }

    void stop() override
    {
        if (m_tune > 0)
            kv_musicStop(m_tune);
    }

    void rewind() override { m_atEnd = false; }

    void close() override
    {
        if (m_tune > 0)
            kv_musicClose(m_tune);
        m_tune = 0;
    }

    bool isPlaying() const override { return m_tune > 0 && kv_musicPlaying(m_tune); }
    bool atEnd() const override { return m_atEnd; }

    // The page renders only to its audio graph.
    std::vector<float> renderOffline(int) const override { return {}; }

    ~WebMidiBackend() override { close(); }

private:
    int m_tune = 0;
    bool m_atEnd = false;
};

} // namespace

std::unique_ptr<MidiBackend> createPlatformMidiBackend() { return std::make_unique<WebMidiBackend>(); }

// The SoundFont is fetched when music is first played, never ahead.
void preloadPlatformMidiBackend() { }

} // namespace platform
