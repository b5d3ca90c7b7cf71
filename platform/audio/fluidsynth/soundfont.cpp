// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/fluidsynth/soundfont.h"

#include "platform/audio/fluidsynth/audiolibraries.h"
#include "platform/error.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

const char *const installedPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2", // Debian's alternative for the GM SoundFont
    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void destroy(LoadedSynth loaded)
{
    if (loaded.synth)
        fluid().delete_fluid_synth(loaded.synth);
    if (loaded.settings)
        fluid().delete_fluid_settings(loaded.settings);
}

// Returns a synthesizer, or one with a null synth when the SoundFont fails to load.
LoadedSynth create(const std::string &soundFont)
{
    const FluidSynthApi &api = fluid();
    LoadedSynth loaded;
    loaded.settings = api.new_fluid_settings();
    if (!loaded.settings)
        return {};
    api.fluid_settings_setnum(loaded.settings, "synth.sample-rate", SoundFont::sampleRate);
    api.fluid_settings_setnum(loaded.settings, "synth.gain", 0.4);
    // Background music, not a live instrument: nothing waits on its latency. Two
    // periods of 186 ms each ride out a busy machine, and the sound thread and the
    // sound server's client wake about 20 and 40 times a second instead of several
    // hundred: with 512-frame periods that overhead cost three times the synthesis.
    api.fluid_settings_setint(loaded.settings, "audio.period-size", 8192);
    api.fluid_settings_setint(loaded.settings, "audio.periods", 2);
    // Read only the instruments a tune selects: the large General MIDI banks then load in
    // a fraction of the time and take a fraction of the memory.
    api.fluid_settings_setint(loaded.settings, "synth.dynamic-sample-loading", 1);
    loaded.synth = api.new_fluid_synth(loaded.settings);
    if (!loaded.synth || api.fluid_synth_sfload(loaded.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        destroy(loaded);
        return {};
    }
    return loaded;
}

class Pool {
public:
    ~Pool()
    {
        if (m_thread.joinable())
            m_thread.join();
        destroy(m_spare);
    }

    void start()
    {
        std::lock_guard lock(m_mutex);
        if (!m_started) {
            m_started = true;
            m_thread = std::thread([this] { loadFirst(); });
        }
    }

    // Forgets the loaded synthesizer; the next start loads from path (or the installed file).
    void restart(const std::string &path)
    {
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard lock(m_mutex);
        destroy(std::exchange(m_spare, {}));
        m_started = false;
        m_done = false;
        m_path.clear();
        m_error.clear();
        m_override = path;
    }

    LoadedSynth acquire(const std::string &wanted)
    {
        bool other;
        {
            std::lock_guard lock(m_mutex);
            other = wanted != m_override;
        }
        if (other)
            restart(wanted);
        start();
        std::string soundFont;
        {
            std::unique_lock lock(m_mutex);
            m_loaded.wait(lock, [this] { return m_done; });
            if (!m_error.empty())
                throw Error(m_error);
            if (m_spare.synth)
                return std::exchange(m_spare, {});
            soundFont = m_path;
        }
        // Another synthesizer holds the samples, so this is a matter of milliseconds.
        const LoadedSynth loaded = create(soundFont);
        if (!loaded.synth)
            throw Error(loadError(soundFont));
        return loaded;
    }

    // The samples and the SoundFont's instrument tables are tens of megabytes: a synthesizer
    // handed back goes at once, and the freed memory back to the system.
    void release(LoadedSynth loaded)
    {
        destroy(loaded);
        returnFreedMemory();
    }

private:
    static std::string loadError(const std::string &soundFont)
    {
        return "Не удалось загрузить звуковой банк «" + soundFont + "».";
    }

    void loadFirst()
    {
        std::string soundFont;
        {
            std::lock_guard lock(m_mutex);
            soundFont = m_override;
        }
        std::error_code noThrow;
        if (soundFont.empty())
            soundFont = SoundFont::findInstalled();
        else if (!std::filesystem::exists(soundFont, noThrow))
            soundFont.clear();
        LoadedSynth loaded;
        std::string error = openAudioLibraries();
        if (error.empty() && soundFont.empty())
            error = "Не найден звуковой банк General MIDI (SoundFont). "
                    "Установите пакет fluid-soundfont-gm.";
        if (error.empty()) {
            loaded = create(soundFont);
            if (!loaded.synth)
                error = loadError(soundFont);
        }
        std::lock_guard lock(m_mutex);
        m_path = soundFont;
        m_error = error;
        m_spare = loaded;
        m_done = true;
        m_loaded.notify_all();
    }

    bool m_started = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_loaded;
    bool m_done = false;
    std::string m_path;
    std::string m_error;
    std::string m_override;
    LoadedSynth m_spare;
};

Pool &pool()
{
    static Pool instance;
    return instance;
}

} // namespace

void SoundFont::preload() { pool().start(); }

LoadedSynth SoundFont::acquire(const std::string &soundFont) { return pool().acquire(soundFont); }

void SoundFont::release(LoadedSynth synth)
{
    if (synth.synth)
        pool().release(synth);
}

std::string SoundFont::findInstalled()
{
    std::error_code noThrow;
    for (const char *path : installedPaths) {
        if (std::filesystem::exists(path, noThrow))
            return path;
    }
    return {};
}

} // namespace platform
