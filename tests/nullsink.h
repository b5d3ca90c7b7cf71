// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/audio/fluidsynth/fluidsynthbackend.h"
#include "platform/audio/fluidsynth/midirenderer.h"
#include "platform/audio/midibackend.h"

#include "musicwatch.h"

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A sound output that hears nothing: it pulls the sound at the pace a device would, so a tune
// ends when it would be heard to, without any sound system.
class NullSink final : public platform::SoundSink {
public:
    ~NullSink() override { stop(); }

    void start(platform::MidiRenderer &renderer) override
    {
        stop();
        m_running = true;
        m_thread = std::thread([this, &renderer] { pull(renderer); });
    }

    void stop() override
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void pull(platform::MidiRenderer &renderer)
    {
        using Clock = std::chrono::steady_clock;
        constexpr int block = 1024;
        std::vector<float> left(block), right(block);
        const auto start = Clock::now();
        int64_t frames = 0;
        while (m_running) {
            renderer.render(left.data(), right.data(), block);
            frames += block;
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(frames * 1000000 / platform::MidiRenderer::sampleRate));
        }
    }

    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

// The tunes' synthesizer handed to players and screens: FluidSynth on a sink (a NullSink unless
// told otherwise) with a SoundFont (empty: the installed one). What it makes can be changed while
// the players it was handed to live; each open() takes what is in force then.
class TestMusic {
public:
    using SinkMaker = std::function<std::unique_ptr<platform::SoundSink>()>;

    explicit TestMusic(
        SinkMaker sink = [] { return std::make_unique<NullSink>(); }, std::string soundFont = {})
        : m_sink(std::move(sink))
        , m_soundFont(std::move(soundFont))
    {
    }
    TestMusic(const TestMusic &) = delete;
    TestMusic &operator=(const TestMusic &) = delete;

    platform::MidiBackendFactory factory()
    {
        return m_watch.watching(
            [this] { return std::make_unique<platform::FluidSynthBackend>(m_sink(), m_soundFont); });
    }
    // The tunes open and playing on what factory() made.
    const MusicWatch &watch() const { return m_watch; }

    // Until the returned value goes, players open on sink with soundFont.
    class Use {
    public:
        Use(TestMusic &music, SinkMaker sink, std::string soundFont = {})
            : m_music(music)
            , m_sink(std::exchange(music.m_sink, std::move(sink)))
            , m_soundFont(std::exchange(music.m_soundFont, std::move(soundFont)))
        {
        }
        ~Use()
        {
            m_music.m_sink = std::move(m_sink);
            m_music.m_soundFont = std::move(m_soundFont);
        }
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

    private:
        TestMusic &m_music;
        SinkMaker m_sink;
        std::string m_soundFont;
    };

    // The system's own sound output, through the first of drivers that opens.
    static SinkMaker device(std::vector<std::string> drivers = {})
    {
        return [drivers] { return platform::makeDeviceSink(drivers); };
    }

private:
    SinkMaker m_sink;
    std::string m_soundFont;
    MusicWatch m_watch;
};
