// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace platform {

// One event of a tune, timed from its start.
struct MidiEvent {
    int64_t micros = 0; // time from the start of the tune
    uint8_t status = 0; // 0x80..0xEF: channel message; 0xF0: system exclusive
    uint8_t data1 = 0;
    uint8_t data2 = 0; // unused by program change and channel pressure
    int32_t sysex = -1; // index into MidiFile::sysexMessages() for 0xF0
};

// A Standard MIDI File, checked as a whole and reduced to what a synthesizer plays:
// every track merged into one time-ordered list of channel and system exclusive
// events, with the tempo map applied. A file that does not check out never gets as
// far as the sound thread.
//
// Accepted: formats 0, 1 and 2 (format 2 sequences are played together), metrical
// and SMPTE division, running status (kept across meta and system exclusive events,
// as many writers assume), unknown chunks (skipped). Bytes after the last declared
// track and after an End-of-Track event inside its chunk are ignored, as players do.
// Split system exclusive packets and 0xF7 escapes are dropped: they cannot be sent
// whole.
class MidiFile {
public:
    enum class Fault {
        NotMidi, // does not start with an "MThd" chunk
        Damaged, // truncated or malformed somewhere
        Unsupported, // a header this player cannot play (an unknown format)
        TooLarge, // more bytes than any sensible tune
        TooLong, // plays longer than any sensible tune
    };

    class FormatError : public std::exception {
    public:
        explicit FormatError(Fault fault) : m_fault(fault) { }
        Fault fault() const { return m_fault; }
        const char *what() const noexcept override;

    private:
        Fault m_fault;
    };

    static constexpr int64_t maxFileSize = 2 * 1024 * 1024;
    static constexpr int64_t maxDurationMicros = 60LL * 60 * 1000 * 1000;

    // Throws FormatError when the bytes are not a playable Standard MIDI File.
    static MidiFile parse(std::string_view bytes);
    static MidiFile parse(const std::vector<uint8_t> &bytes)
    {
        return parse(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    }

    int format() const { return m_format; }
    int trackCount() const { return m_trackCount; }
    int64_t durationMicros() const { return m_durationMicros; }
    const std::vector<MidiEvent> &events() const { return m_events; }
    // System exclusive bodies without the leading 0xF0 and the closing 0xF7.
    const std::vector<std::vector<uint8_t>> &sysexMessages() const { return m_sysex; }

private:
    int m_format = 0;
    int m_trackCount = 0;
    int64_t m_durationMicros = 0;
    std::vector<MidiEvent> m_events;
    std::vector<std::vector<uint8_t>> m_sysex;
};

} // namespace platform
