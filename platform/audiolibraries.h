// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Keeps FluidSynth's log and ALSA's error reports off the terminal: failures
// reach the player as our own messages instead. Safe to call from any thread,
// any number of times.
void silenceAudioLibraries();

} // namespace platform
