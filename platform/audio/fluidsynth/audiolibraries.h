// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fluidsynth.h>

#include <string>

// The FluidSynth functions the player uses.
// clang-format off
#define KORVALEN_FLUID_FUNCTIONS(X)                                                             \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint)                     \
    X(fluid_settings_setnum) X(fluid_settings_setstr) X(fluid_settings_foreach_option)          \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_pin_preset)    \
    X(fluid_synth_get_program) X(fluid_synth_system_reset) X(fluid_synth_all_notes_off)         \
    X(fluid_synth_process) X(fluid_synth_noteon) X(fluid_synth_noteoff) X(fluid_synth_cc)       \
    X(fluid_synth_key_pressure) X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend)       \
    X(fluid_synth_program_change) X(fluid_synth_sysex) X(new_fluid_audio_driver2)               \
    X(delete_fluid_audio_driver) X(fluid_set_log_function) X(fluid_synth_get_active_voice_count)
// clang-format on

namespace platform {

// FluidSynth and ALSA pull in some forty libraries of their own; loading them at
// start-up delayed the first window by a tenth. They are opened when the music
// is first wanted, and their functions are called through this table.
struct FluidSynthApi {
#define KORVALEN_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    KORVALEN_FLUID_FUNCTIONS(KORVALEN_FLUID_POINTER)
#undef KORVALEN_FLUID_POINTER
};

// Opens FluidSynth and ALSA (once) and keeps their own logs and error reports off
// the terminal, so failures reach the player as our own messages. Returns an empty
// string, or the reason the music cannot play. Safe from any thread.
std::string openAudioLibraries();

// The table, once openAudioLibraries() has succeeded; throws platform::Error otherwise.
const FluidSynthApi &fluid();

// Opens a FluidSynth library by file name and fills a table from it; returns an
// empty string, or why it cannot be used (missing file or function). For tests.
std::string loadFluidSynth(const char *fileName, FluidSynthApi &api);

} // namespace platform
