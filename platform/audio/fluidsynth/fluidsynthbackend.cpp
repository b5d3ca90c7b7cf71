// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/fluidsynth/fluidsynthbackend.h"

#include "platform/audio/fluidsynth/audiolibraries.h"
#include "platform/error.h"
#include "platform/audio/fluidsynth/midirenderer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>

namespace platform {

namespace {

// Most desktops first; "file" is left out since it writes a file, not sound.
const char *const preferredDrivers[] = {"pulseaudio", "pipewire", "alsa", "sdl2", "oss", "jack"};

using Names = std::vector<std::string>;

bool removeAll(Names &names, const std::string &name)
{
    const auto kept = std::remove(names.begin(), names.end(), name);
    const bool found = kept != names.end();
    names.erase(kept, names.end());
    return found;
}

Names driverOrder(fluid_settings_t *settings, const Names &chosen)
{
    if (!chosen.empty())
        return chosen;

    Names offered;
    fluid().fluid_settings_foreach_option(
        settings, "audio.driver", &offered,
        [](void *data, const char *, const char *option) { static_cast<Names *>(data)->emplace_back(option); });
    Names order;
    for (const char *driver : preferredDrivers) {
        if (removeAll(offered, driver))
            order.emplace_back(driver);
    }
    removeAll(offered, "file");
    order.insert(order.end(), offered.begin(), offered.end());
    return order;
}

// The sound thread and the sound server client's thread hand each period to each other
// under the client's lock. Running on two processors at once they fight over it and over
// the period's memory: the two of them then cost two to three times as much, the synthesis
// included, and far more from run to run. Started while this is alive, they inherit one
// processor, other than the caller's where there is a choice; the caller's own set comes
// back when it ends, whatever happened meanwhile.
class SoundThreadsTogether {
public:
    SoundThreadsTogether()
    {
        if (sched_getaffinity(0, sizeof m_saved, &m_saved) != 0 || CPU_COUNT(&m_saved) < 2)
            return;
        const int current = sched_getcpu();
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (cpu == current || !CPU_ISSET(cpu, &m_saved))
                continue;
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
            return;
        }
    }

    ~SoundThreadsTogether()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }

    SoundThreadsTogether(const SoundThreadsTogether &) = delete;
    SoundThreadsTogether &operator=(const SoundThreadsTogether &) = delete;

private:
    cpu_set_t m_saved{};
    bool m_pinned = false;
};

int renderForDriver(void *renderer, int frames, int, float *[], int outputs, float *out[])
{
    if (outputs < 2)
        return FLUID_FAILED;
    static_cast<MidiRenderer *>(renderer)->render(out[0], out[1], frames);
    return FLUID_OK;
}

class DeviceSink final : public SoundSink {
public:
    explicit DeviceSink(Names drivers) : m_drivers(std::move(drivers)) { }
    ~DeviceSink() override { stop(); }

    void start(MidiRenderer &renderer) override
    {
        stop();
        fluid_settings_t *settings = renderer.settings();
        const SoundThreadsTogether together;
        for (const std::string &driver : driverOrder(settings, m_drivers)) {
            // A refused name would leave the previous driver selected.
            if (fluid().fluid_settings_setstr(settings, "audio.driver", driver.c_str()) != FLUID_OK)
                continue;
            m_driver = fluid().new_fluid_audio_driver2(settings, renderForDriver, &renderer);
            if (m_driver)
                return;
        }
        throw Error("Не удалось открыть звуковое устройство: ни один вывод звука не доступен.");
    }

    void stop() override
    {
        if (m_driver) {
            fluid().delete_fluid_audio_driver(m_driver);
            m_driver = nullptr;
        }
    }

private:
    Names m_drivers;
    fluid_audio_driver_t *m_driver = nullptr;
};

// How long the notes of an ended tune may ring on in an offline rendering.
constexpr int releaseSeconds = 2;
constexpr int offlineBlock = 1024;

static_assert(MidiBackend::renderSampleRate == MidiRenderer::sampleRate);

} // namespace

std::unique_ptr<SoundSink> makeDeviceSink(std::vector<std::string> drivers)
{
    return std::make_unique<DeviceSink>(std::move(drivers));
}

FluidSynthBackend::FluidSynthBackend(std::unique_ptr<SoundSink> sink, std::string soundFont)
    : m_sink(std::move(sink))
    , m_soundFont(std::move(soundFont))
{
}

FluidSynthBackend::~FluidSynthBackend() { close(); }

void FluidSynthBackend::open(const std::string &, const MidiFile &tune)
{
    close();
    m_tune = tune;
    m_renderer = std::make_unique<MidiRenderer>(tune, m_soundFont);
    try {
        m_sink->start(*m_renderer);
    } catch (...) {
        m_renderer.reset();
        throw;
    }
}

void FluidSynthBackend::play()
{
    if (m_renderer)
        m_renderer->play();
}

void FluidSynthBackend::stop()
{
    if (m_renderer)
        m_renderer->stop();
}

void FluidSynthBackend::rewind()
{
    if (m_renderer)
        m_renderer->rewind();
}

void FluidSynthBackend::close()
{
    // The sound thread goes first: it uses the renderer to the last.
    m_sink->stop();
    m_renderer.reset();
}

bool FluidSynthBackend::isPlaying() const { return m_renderer && m_renderer->isPlaying(); }

bool FluidSynthBackend::atEnd() const { return m_renderer && m_renderer->atEnd(); }

std::vector<float> FluidSynthBackend::renderOffline(int maxSeconds) const
{
    if (!m_renderer)
        return {};
    MidiRenderer renderer(m_tune, m_soundFont);
    renderer.play();
    const int64_t maxFrames = int64_t(std::max(maxSeconds, 0)) * renderSampleRate;
    int64_t releaseFrames = int64_t(releaseSeconds) * renderSampleRate;
    std::vector<float> left(offlineBlock), right(offlineBlock);
    std::vector<float> samples;
    for (int64_t frames = 0; frames < maxFrames && releaseFrames > 0; frames += offlineBlock) {
        renderer.render(left.data(), right.data(), offlineBlock);
        const int64_t count = std::min<int64_t>(offlineBlock, maxFrames - frames);
        for (int64_t i = 0; i < count; ++i) {
            samples.push_back(left[i]);
            samples.push_back(right[i]);
        }
        if (!renderer.isPlaying())
            releaseFrames -= offlineBlock;
    }
    return samples;
}

} // namespace platform
