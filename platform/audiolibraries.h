#pragma once

namespace platform {

// Keeps FluidSynth's log and ALSA's error reports off the terminal: failures
// reach the player as our own messages instead. Safe to call from any thread,
// any number of times.
void silenceAudioLibraries();

} // namespace platform
