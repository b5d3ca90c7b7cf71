// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/audio/midibackend.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Watches the synthesizer backends a factory makes, so a test can tell which tunes are open and
// playing without asking the players.
class MusicWatch {
public:
    MusicWatch() = default;
    MusicWatch(const MusicWatch &) = delete;
    MusicWatch &operator=(const MusicWatch &) = delete;

    // makes, watched (empty: the platform's own backend). The watch must outlive what it makes.
    platform::MidiBackendFactory watching(platform::MidiBackendFactory makes = {})
    {
        return [this, makes = std::move(makes)]() -> std::unique_ptr<platform::MidiBackend> {
            return std::make_unique<Watched>(*this, makes ? makes() : platform::createPlatformMidiBackend());
        };
    }

    // A backend is open on the tune of fileName.
    bool isOpen(const std::string &fileName) const
    {
        return std::any_of(m_open.begin(), m_open.end(), [&](const Watched *w) { return w->fileName == fileName; });
    }
    // A backend open on the tune of fileName is playing it.
    bool isPlaying(const std::string &fileName) const
    {
        return std::any_of(m_open.begin(), m_open.end(),
                           [&](const Watched *w) { return w->fileName == fileName && w->inner->isPlaying(); });
    }
    bool anyOpen() const { return !m_open.empty(); }

private:
    class Watched final : public platform::MidiBackend {
    public:
        Watched(MusicWatch &watch, std::unique_ptr<platform::MidiBackend> inner)
            : inner(std::move(inner))
            , m_watch(watch)
        {
        }
        ~Watched() override { closed(); }

        void open(const std::string &name, const platform::MidiFile &tune) override
        {
            inner->open(name, tune);
            closed();
            fileName = name;
            m_watch.m_open.push_back(this);
        }
        void play() override { inner->play(); }
        void stop() override { inner->stop(); }
        void rewind() override { inner->rewind(); }
        void close() override
        {
            inner->close();
            closed();
        }
        bool isPlaying() const override { return inner->isPlaying(); }
        bool atEnd() const override { return inner->atEnd(); }
        std::vector<float> renderOffline(int maxSeconds) const override { return inner->renderOffline(maxSeconds); }

        const std::unique_ptr<platform::MidiBackend> inner;
        std::string fileName;

    private:
        void closed() { std::erase(m_watch.m_open, this); }

        MusicWatch &m_watch;
    };

    std::vector<Watched *> m_open;
};
