// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading Standard MIDI Files: the forms taken, the faults refused, and mutated bytes.

#include "files.h"

#include "platform/core/midifile.h"

#include <doctest/doctest.h>

#include <random>
#include <string>
#include <vector>

using platform::MidiFile;
using Fault = MidiFile::Fault;

namespace {

// Puts the body's true size, as four big-endian bytes, between the id and the body. A chunk built
// here can't lie about its length, so the cases below that need a wrong length spell the chunk out
// in hex or cut the finished bytes.
std::string chunk(const char *id, const std::string &body)
{
    std::string bytes(id);
    const auto size = uint32_t(body.size());
    // Highest byte first, the cast keeping the low eight bits of each shift: a body of 19 bytes
    // gives 00 00 00 13.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(size >> shift);
    return bytes + body;
}

// With a two-byte division the result is 14 bytes: id, length and a body of six. The track count
// is written as given and not compared with the tracks that follow, which lets a case declare one
// too many. The default division, 00 60, is 96 ticks to the quarter note.
std::string header(int format, int tracks, const char *division = "00 60")
{
    std::string body;
    body += char(format >> 8);
    body += char(format);
    body += char(tracks >> 8);
    body += char(tracks);
    return chunk("MThd", body + hex(division));
}

// A track of the given events, closed by End-of-Track.
std::string track(const char *events) { return chunk("MTrk", hex(events) + hex("00 FF 2F 00")); }

const char *const quarterNote = "00 90 3C 64  60 80 3C 00"; // 96 ticks: half a second at 120 bpm

} // namespace

TEST_CASE("valid files: their events and length")
{
    struct Case {
        const char *name;
        std::string bytes;
        // Channel messages and whole sysex messages count; tempo, text and End-of-Track do not.
        size_t events;
        // The tracks run side by side, also in format 2: two tracks of half a second each still
        // give 500000.
        int64_t durationMicros;
    };
    // The tempo 0F 42 40 is 1000000 microseconds to the quarter note, and set in the first track
    // it also stretches the second. Running status outlives a meta event: after the text event, 3C
    // 00 is still read as a 90 message. In the SMPTE case 87 68 is 7 * 128 + 104 = 1000 ticks, one
    // second. AA 98 00 is 42 * 16384 + 24 * 128 = 691200 ticks, or 7200 quarter notes of half a
    // second.
    const Case cases[] = {
        {"format 0", header(0, 1) + track(quarterNote), 2, 500000},
        {"format 1, tempo in the first track", header(1, 2) + track("00 FF 51 03 0F 42 40") + track(quarterNote), 2,
         1000000},
        {"format 2", header(2, 2) + track(quarterNote) + track(quarterNote), 4, 500000},
        {"running status", header(0, 1) + track("00 90 3C 64 00 40 64  60 3C 00 00 40 00"), 4, 500000},
        {"running status across a meta event", header(0, 1) + track("00 90 3C 64  00 FF 01 01 41  60 3C 00"), 2,
         500000},
        {"one-byte messages", header(0, 1) + track("00 C0 05  00 D0 10  00 E0 00 40"), 3, 0},
        {"sysex kept, split packets dropped",
         header(0, 1) + track("00 F0 05 7E 7F 09 01 F7  00 F0 02 43 12  00 F7 01 F7"), 1, 0},
        {"unknown chunk, long header, trailing bytes",
         chunk("MThd", hex("00 00 00 01 00 60 AB CD")) + chunk("XFIH", "abc") + track(quarterNote) + "junk", 2, 500000},
        {"SMPTE division", header(0, 1, "E7 28") + track("00 90 3C 64  87 68 80 3C 00"), // 1000 ticks at 25 x 40
         2, 1000000},
        // 691200 ticks of 96 to the quarter note at 120 bpm are one hour, the longest tune taken.
        {"one hour", header(0, 1) + track("AA 98 00 90 3C 64"), 1, 3600000000LL},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        // A refusal is caught inside the loop, so it fails its own case and the remaining ones
        // still run.
        try {
            const MidiFile midi = MidiFile::parse(c.bytes);
            CHECK(midi.events().size() == c.events);
            CHECK(midi.durationMicros() == c.durationMicros);
        } catch (const MidiFile::FormatError &error) {
            FAIL_CHECK("refused: fault " << int(error.fault()));
        }
    }
}

TEST_CASE("faulty files are refused with their fault")
{
    // 34 bytes: 14 of header and 20 of track. The first 10 end inside the header's body; dropping
    // the last 3 leaves the track shorter than its declared length.
    const std::string format0 = header(0, 1) + track(quarterNote);
    struct Case {
        const char *name;
        std::string bytes;
        Fault fault;
    };
    // The fault must match exactly, so each case is otherwise well formed up to the point it
    // tests. The event cut by its chunk has its missing byte right behind the chunk, where the
    // parser must not fetch it. FF FF FF 7F is the largest four-byte delta, 268435455 ticks, and
    // is too long rather than damaged; a fourth byte with the top bit set is damaged. The size
    // limit is inclusive: a file of exactly maxFileSize is still examined and found damaged, one
    // byte more is too large.
    const Case cases[] = {
        {"empty", {}, Fault::NotMidi},
        {"not MThd", std::string("RIFF\0\0\0\0WAVE", 12), Fault::NotMidi},
        {"truncated header", format0.substr(0, 10), Fault::Damaged},
        {"header shorter than six", chunk("MThd", hex("00 00 00 01")) + track(quarterNote), Fault::Damaged},
        {"format 3", header(3, 1) + track(quarterNote), Fault::Unsupported},
        {"no tracks", header(1, 0), Fault::Damaged},
        {"format 0 with two tracks", header(0, 2) + track(quarterNote) + track(quarterNote), Fault::Damaged},
        {"division zero", header(0, 1, "00 00") + track(quarterNote), Fault::Damaged},
        {"SMPTE rate unknown", header(0, 1, "E0 28") + track(quarterNote), Fault::Damaged},
        {"declared track missing", header(1, 2) + track(quarterNote), Fault::Damaged},
        {"track truncated", format0.substr(0, format0.size() - 3), Fault::Damaged},
        {"chunk length past the end", header(0, 1) + hex("4D 54 72 6B 7F FF FF FF 00 FF 2F 00"), Fault::Damaged},
        {"event cut by its chunk", header(0, 1) + chunk("MTrk", hex("00 90 3C")) + hex("64 00 FF 2F 00"),
         Fault::Damaged},
        {"data byte with the top bit", header(0, 1) + track("00 90 3C 80"), Fault::Damaged},
        {"data byte without a status", header(0, 1) + track("00 3C 64"), Fault::Damaged},
        {"no End-of-Track", header(0, 1) + chunk("MTrk", hex(quarterNote)), Fault::Damaged},
        {"five-byte delta time", header(0, 1) + track("FF FF FF FF 00 90 3C 64"), Fault::Damaged},
        {"huge meta length", header(0, 1) + track("00 FF 01 FF FF FF 7F 41"), Fault::Damaged},
        {"huge sysex length", header(0, 1) + track("00 F0 FF FF FF 7F F7"), Fault::Damaged},
        {"system real-time byte", header(0, 1) + track("00 F8"), Fault::Damaged},
        {"tempo of two bytes", header(0, 1) + track("00 FF 51 02 07 A1"), Fault::Damaged},
        {"tempo zero", header(0, 1) + track("00 FF 51 03 00 00 00"), Fault::Damaged},
        {"huge delta time", header(0, 1) + track("FF FF FF 7F 90 3C 64"), Fault::TooLong},
        {"one hour and a tick", header(0, 1) + track("AA 98 01 90 3C 64"), Fault::TooLong},
        {"largest size", "MThd" + std::string(MidiFile::maxFileSize - 4, '\0'), Fault::Damaged},
        {"one byte too large", "MThd" + std::string(MidiFile::maxFileSize - 3, '\0'), Fault::TooLarge},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        // Only a FormatError is expected; an exception of another type leaves the loop and fails
        // the whole test.
        try {
            MidiFile::parse(c.bytes);
            FAIL_CHECK("parsed");
        } catch (const MidiFile::FormatError &error) {
            CHECK(error.fault() == c.fault);
        }
    }
}

// Whatever the bytes, parsing ends in a tune or a FormatError, and a tune is one
// the renderer can step through: events in time order, none after the end.
TEST_CASE("random and mutated bytes never crash")
{
    // Together the seeds hold tempo changes, running status, a sysex message, several tracks and
    // an SMPTE division, so mutations start from bytes that reach those branches.
    const std::vector<std::string> seeds = {
        header(0, 1) + track("00 FF 51 03 07 A1 20  00 C0 05  00 90 3C 64 00 40 64  60 3C 00 00 40 00"),
        header(1, 3) + track("00 FF 51 03 0F 42 40") + track("00 F0 05 7E 7F 09 01 F7  10 B0 07 64")
            + track(quarterNote),
        header(0, 1, "E7 28") + track("00 90 3C 64  87 68 80 3C 00  00 E0 00 40"),
    };
    // The fixed seed makes a failure repeatable with the same standard library; another library's
    // distribution may draw different numbers.
    std::mt19937 engine(20240611);
    // A number with from <= n < to.
    const auto bounded
        = [&engine](int from, int to) { return std::uniform_int_distribution<int>(from, to - 1)(engine); };
    // The bound must be above zero, as an empty range is undefined for the distribution. The
    // callers keep to this: the seeds are not empty, and the insertion adds one.
    const auto below = [&bounded](size_t to) { return size_t(bounded(0, int(to))); };
    int parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes = seeds[below(seeds.size())];
        // Each kind of damage gets 800 of the 4000 rounds.
        switch (round % 5) {
        case 0: // bit flips
            for (int flips = bounded(1, 9); flips > 0; --flips)
                bytes[below(bytes.size())] ^= char(1 << bounded(0, 8));
            break;
        case 1: // truncation
            // At least one byte goes, and all of them may.
            bytes.resize(below(bytes.size()));
            break;
        case 2: // a whole valid file inserted somewhere
            // The added one allows insertion behind the last byte too.
            bytes.insert(below(bytes.size() + 1), seeds[below(seeds.size())]);
            break;
        case 3: // random bytes overwritten, often with lengths and high bits
            // About half the writes are FF, which reads as a meta status or as a length byte that
            // continues.
            for (int writes = bounded(1, 6); writes > 0; --writes)
                bytes[below(bytes.size())] = char(bounded(0, 2) ? 0xFF : bounded(0, 256));
            break;
        case 4: // noise behind a plausible header
            // 14 bytes are the whole header of any seed, so the noise of 0 to 63 bytes is read as
            // chunks.
            bytes.resize(14);
            for (int n = bounded(0, 64); n > 0; --n)
                bytes += char(bounded(0, 256));
            break;
        }

        try {
            const MidiFile midi = MidiFile::parse(bytes);
            ++parsed;
            int64_t previous = 0;
            for (const platform::MidiEvent &event : midi.events()) {
                REQUIRE(event.micros >= previous);
                // Channel messages and sysex only: a meta event's FF or a continuation packet's F7
                // must not reach the renderer.
                REQUIRE((event.status >= 0x80 && event.status <= 0xF0));
                // A sysex event refers to its message by index. The sign is tested first because a
                // negative index cast to size_t would turn into a huge number.
                REQUIRE(
                    (event.status != 0xF0 || (event.sysex >= 0 && size_t(event.sysex) < midi.sysexMessages().size())));
                previous = event.micros;
            }
            REQUIRE(midi.durationMicros() >= previous);
            REQUIRE(midi.durationMicros() <= MidiFile::maxDurationMicros);
        } catch (const MidiFile::FormatError &) {
        }
    }
    INFO("no mutation stayed valid; the fuzzing is too coarse");
    // Without this a parser that refused everything would pass, since refusals are accepted above.
    CHECK(parsed > 0);
}

TEST_CASE("the bundled tunes last one to two minutes")
{
    for (const char *name : {"7.mid", "12.mid"}) {
        INFO(name);
        const std::string bytes = asset(name);
        // Stops here when the file could not be read, rather than reporting a parsing fault.
        REQUIRE_FALSE(bytes.empty());
        const MidiFile tune = MidiFile::parse(bytes);
        CHECK(tune.format() == 1);
        CHECK(tune.trackCount() > 1);
        // Whole seconds, rounded down: 59.9 s fails the lower bound, while 120.9 s passes the
        // upper one.
        const int64_t seconds = tune.durationMicros() / 1000000;
        CHECK(seconds >= 60);
        CHECK(seconds <= 120);
    }
}
