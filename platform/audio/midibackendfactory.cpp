// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/midibackend.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

// Guards the installed factory; take it before touching what factory() returns.
std::mutex factoryMutex;
MidiBackendFactory &factory()
{
    static MidiBackendFactory installed;
    return installed;
}

} // namespace

MidiBackendFactory replaceMidiBackendFactory(MidiBackendFactory replacement)
{
    std::lock_guard lock(factoryMutex);
    // Hands back the previous factory, so the caller can reinstall it later.
    return std::exchange(factory(), std::move(replacement));
}

std::unique_ptr<MidiBackend> createMidiBackend()
{
    MidiBackendFactory make;
    {
        std::lock_guard lock(factoryMutex);
        // Copied under the lock but called outside it, so a factory may itself replace the factory
        // without deadlock.
        make = factory();
    }
    return make ? make() : createPlatformMidiBackend();
}

} // namespace platform
