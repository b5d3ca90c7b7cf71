// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/audio/fluidsynth/fluidsynthbackend.h"
#include "platform/audio/fluidsynth/midirenderer.h"
#include "platform/audio/midibackend.h"

#include <atomic>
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

// Players opened while this lives get a FluidSynth backend on sink (a NullSink unless given) and
// soundFont (empty: the installed one).
class ScopedMidiBackend {
public:
    using SinkMaker = std::function<std::unique_ptr<platform::SoundSink>()>;

    explicit ScopedMidiBackend(
        SinkMaker sink = [] { return std::make_unique<NullSink>(); }, std::string soundFont = {})
        : m_replaced(platform::replaceMidiBackendFactory([sink = std::move(sink), soundFont = std::move(soundFont)] {
            return std::make_unique<platform::FluidSynthBackend>(sink(), soundFont);
        }))
    {
    }
    ~ScopedMidiBackend() { platform::replaceMidiBackendFactory(std::move(m_replaced)); }
    ScopedMidiBackend(const ScopedMidiBackend &) = delete;
    ScopedMidiBackend &operator=(const ScopedMidiBackend &) = delete;

    // Players on the system's own sound output, through the first of drivers that opens.
    static SinkMaker device(std::vector<std::string> drivers = {})
    {
        return [drivers] { return platform::makeDeviceSink(drivers); };
    }

private:
    platform::MidiBackendFactory m_replaced;
};
