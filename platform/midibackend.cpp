#include "platform/midibackend.h"

#include "platform/fluidsynthbackend.h"

namespace platform {

std::unique_ptr<MidiBackend> MidiBackend::create(AudioOutput output)
{
    return std::make_unique<FluidSynthBackend>(output);
}

} // namespace platform
