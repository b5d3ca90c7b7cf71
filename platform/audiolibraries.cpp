// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audiolibraries.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <mutex>

namespace platform {

namespace {

void ignoreFluidLog(int, const char *, void *) {}

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

} // namespace

void silenceAudioLibraries()
{
    static std::once_flag once;
    // Concurrent first callers wait here until the handlers are in place; later calls skip the
    // work.
    std::call_once(once, [] {
        // FluidSynth keeps one handler per level, so each level below LAST_LOG_LEVEL needs its own
        // call.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, ignoreFluidLog, nullptr);
        snd_lib_error_set_handler(ignoreAlsaError);
    });
}

} // namespace platform
