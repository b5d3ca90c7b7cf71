// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/fluidsynth/audiolibraries.h"

#include "platform/error.h"

#include <alsa/error.h>
#include <dlfcn.h>

#include <string>

namespace platform {

namespace {

// Fills the table of FluidSynth functions at run time with dlopen and dlsym. openAudioLibraries()
// and fluid() both go through loaded(), whose one static result holds either a complete table or
// an error text. Whichever is called first does the loading; a failure is kept and reported again
// on later calls, not retried.
constexpr const char *fluidSynthFile = "libfluidsynth.so.3";
constexpr const char *alsaFile = "libasound.so.2";

void ignoreFluidLog(int, const char *, void *) { }

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) { }

std::string dlopenError(const char *fileName)
{
    // dlerror() clears its message as it hands it over, so it is read once; it may also be null.
    const char *why = dlerror();
    return std::string("Не удалось загрузить библиотеку ") + fileName + (why ? std::string(": ") + why : std::string());
}

struct Loaded {
    FluidSynthApi api;
    std::string error;
};

const Loaded &loaded()
{
    // Threads arriving during the first call wait here until the lambda has finished.
    static const Loaded instance = [] {
        Loaded result;
        result.error = loadFluidSynth(fluidSynthFile, result.api);
        if (!result.error.empty())
            return result;
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            result.api.fluid_set_log_function(level, ignoreFluidLog, nullptr);
        // ALSA's reports are only noise; the player works without silencing them.
        if (void *alsa = dlopen(alsaFile, RTLD_NOW | RTLD_LOCAL)) {
            using SetHandler = decltype(&snd_lib_error_set_handler);
            // dlopen gives the copy of ALSA already in the process, if there is one, so the
            // handler also covers FluidSynth's calls into it.
            if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                setHandler(ignoreAlsaError);
        }
        return result;
    }();
    return instance;
}

} // namespace

std::string loadFluidSynth(const char *fileName, FluidSynthApi &api)
{
    // Kept open for the program's life: its threads and callbacks may run to the end.
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return dlopenError(fileName);
    // Resolved into a local table first: api stays untouched unless every function is found. Of
    // several absent functions, only the first is named in the error.
    FluidSynthApi found;
    std::string missing;
#define KORVALEN_FLUID_RESOLVE(name)                                                                                   \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name));                                        \
    if (!found.name && missing.empty())                                                                                \
        missing = #name;
    KORVALEN_FLUID_FUNCTIONS(KORVALEN_FLUID_RESOLVE)
#undef KORVALEN_FLUID_RESOLVE
    if (!missing.empty()) {
        dlclose(library);
        return std::string("Библиотека ") + fileName + " не подходит: в ней нет функции " + missing + ".";
    }
    api = found;
    return {};
}

std::string openAudioLibraries() { return loaded().error; }

const FluidSynthApi &fluid()
{
    const Loaded &library = loaded();
    if (!library.error.empty())
        throw Error(library.error);
    return library.api;
}

} // namespace platform
