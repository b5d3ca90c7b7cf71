// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes either parse to a tune the renderer can step through, or raise FormatError.
// A parsed tune is checked for order and bounds, then rendered for a short while
// (with a rewind in the middle) on the synthesizer, without a sound device.

#include "platform/error.h"
#include "platform/core/midifile.h"
#include "platform/audio/fluidsynth/midirenderer.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using platform::MidiFile;

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "parsed tune breaks its contract: %s\n", what);
        std::abort();
    }
}

void checkTune(const MidiFile &tune)
{
    int64_t previous = 0;
    for (const platform::MidiEvent &event : tune.events()) {
        check(event.micros >= previous, "events out of time order");
        check(event.status >= 0x80 && event.status <= 0xF0, "status byte out of range");
        check(event.data1 < 0x80 && event.data2 < 0x80, "data byte with its top bit set");
        if (event.status == 0xF0)
            check(event.sysex >= 0 && size_t(event.sysex) < tune.sysexMessages().size(), "sysex index out of range");
        previous = event.micros;
    }
    check(tune.durationMicros() >= previous, "event after the end");
    check(tune.durationMicros() <= MidiFile::maxDurationMicros, "longer than allowed");
}

// A tenth of a second in device-sized blocks, rewound halfway: enough to send the
// early events and exercise the rewind, cheap enough to keep the fuzzer fast.
void render(const MidiFile &tune)
{
    static bool haveSoundFont = !platform::SoundFont::findInstalled().empty();
    if (!haveSoundFont)
        return;
    constexpr int block = 512;
    std::vector<float> left(block), right(block);
    platform::MidiRenderer renderer(tune);
    renderer.play();
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            renderer.rewind();
        renderer.render(left.data(), right.data(), block);
    }
    renderer.stop();
    renderer.render(left.data(), right.data(), block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::unique_ptr<MidiFile> tune;
    try {
        tune = std::make_unique<MidiFile>(MidiFile::parse(bytes));
    } catch (const MidiFile::FormatError &) {
        return 0;
    }
    checkTune(*tune);
    render(*tune);
    return 0;
}
