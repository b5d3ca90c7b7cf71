// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/midibackend.h"

#include "platform/audio/fluidsynth/fluidsynthbackend.h"
#include "platform/audio/fluidsynth/soundfont.h"

namespace platform {

// Supplies the MIDI backend with its default sink and SoundFont; preloading starts a background
// thread and returns without waiting for the load.
std::unique_ptr<MidiBackend> createPlatformMidiBackend() { return std::make_unique<FluidSynthBackend>(); }

void preloadPlatformMidiBackend() { SoundFont::preload(); }

} // namespace platform
