// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/midibackend.h"

#include "platform/fluidsynthbackend.h"
#include "platform/soundfont.h"

namespace platform {

std::unique_ptr<MidiBackend> MidiBackend::create(AudioOutput output)
{
    return std::make_unique<FluidSynthBackend>(output);
}

void MidiBackend::preload()
{
    SoundFont::preload();
}

} // namespace platform
