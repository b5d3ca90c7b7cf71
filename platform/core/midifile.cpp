// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/midifile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace platform {

namespace {

using Fault = MidiFile::Fault;

// Clock starts from this tempo, so ticks before the first tempo event still get a time.
constexpr uint32_t defaultMicrosPerQuarter = 500000; // 120 beats a minute

[[noreturn]] void fail(Fault fault) { throw MidiFile::FormatError(fault); }

// Reads big-endian fields from a byte range; running past its end means the
// file is truncated.
class ByteReader {
public:
    // The reader owns nothing: it points into the caller's buffer, which must outlive it and each
    // part split off by take().
    ByteReader(const uint8_t *begin, ptrdiff_t size) : m_pos(begin), m_end(begin + size) { }

    ptrdiff_t remaining() const { return m_end - m_pos; }
    bool atEnd() const { return m_pos == m_end; }

    uint8_t peek() const
    {
        need(1);
        return *m_pos;
    }

    uint8_t byte()
    {
        need(1);
        return *m_pos++;
    }

    // At most four bytes fit the 32-bit result. The first byte weighs most: 00 00 01 E0 gives 480.
    uint32_t be(int bytes)
    {
        need(bytes);
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | *m_pos++;
        return value;
    }

    // A variable-length quantity: at most four bytes, seven bits each.
    uint32_t vlq()
    {
        // The high bit of a byte says that another follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = byte();
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        // The fourth byte still announced another one. Stopping here keeps every result within 28
        // bits.
        fail(Fault::Damaged);
    }

    // Splits off the next size bytes and steps past them at once, so the caller goes on behind the
    // part however much of it is read.
    ByteReader take(uint64_t size)
    {
        // Compared before any pointer moves, so a length that claims more than is left never takes
        // m_pos past m_end.
        if (size > uint64_t(remaining()))
            fail(Fault::Damaged);
        ByteReader part(m_pos, ptrdiff_t(size));
        m_pos += size;
        return part;
    }

    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(m_pos, m_end); }

private:
    void need(ptrdiff_t bytes) const
    {
        if (remaining() < bytes)
            fail(Fault::Damaged);
    }

    const uint8_t *m_pos;
    const uint8_t *m_end;
};

// An event still timed in ticks; tempo changes ride along until timing is resolved.
struct TickedEvent {
    // Counted from the start of the tune, not from the previous event, so events of different
    // tracks can be sorted together.
    int64_t tick = 0;
    uint32_t tempo = 0; // microseconds per quarter note; 0 for a sounding event
    MidiEvent event;
};

// Only one of the two rates is filled in; smpte tells which, and the other stays 0 and must not be
// divided by.
struct Timing {
    bool smpte = false;
    int ticksPerQuarter = 0;
    double ticksPerSecond = 0; // SMPTE only
};

Timing readDivision(uint16_t division)
{
    Timing timing;
    // With the top bit set, the high byte is a negated frame rate and the low byte the ticks in a
    // frame: 0xE728 is 25 frames of 40 ticks, 1000 ticks a second.
    if (division & 0x8000) {
        const int framesPerSecond = -int8_t(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        const bool knownRate
            = framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == 29 || framesPerSecond == 30;
        if (!knownRate || ticksPerFrame == 0)
            fail(Fault::Damaged);
        // The header byte holds whole numbers only; 29 stands for the 29.97 rate.
        const double rate = framesPerSecond == 29 ? 29.97 : framesPerSecond;
        timing.smpte = true;
        timing.ticksPerSecond = rate * ticksPerFrame;
    } else {
        if (division == 0)
            fail(Fault::Damaged);
        timing.ticksPerQuarter = division;
    }
    return timing;
}

// The high bit marks a status byte, so one found where data is due means the message is cut short.
uint8_t dataByte(ByteReader &track)
{
    const uint8_t b = track.byte();
    if (b & 0x80)
        fail(Fault::Damaged);
    return b;
}

// Channel messages carry one data byte for program change and channel pressure,
// two for the rest.
int dataBytes(uint8_t status)
{
    // The low four bits are the channel and do not affect the length.
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one MTrk chunk up to its End-of-Track; returns the tick of that end.
int64_t readTrack(ByteReader track, std::vector<TickedEvent> &events, std::vector<std::vector<uint8_t>> &sysex)
{
    int64_t tick = 0;
    uint8_t runningStatus = 0;
    for (;;) {
        if (track.atEnd())
            fail(Fault::Damaged); // no End-of-Track
        tick += track.vlq();

        // Only looked at, not consumed: under running status this byte is already the first data
        // byte and must stay for dataByte(). After 90 3C 40, the bytes 00 3E 40 are a delta of 0
        // and another 0x90 message.
        uint8_t status = track.peek();
        if (status & 0x80)
            track.byte();
        else if (runningStatus)
            status = runningStatus;
        else
            fail(Fault::Damaged);

        TickedEvent ticked;
        ticked.tick = tick;
        if (status < 0xF0) {
            runningStatus = status;
            ticked.event.status = status;
            ticked.event.data1 = dataByte(track);
            if (dataBytes(status) == 2)
                ticked.event.data2 = dataByte(track);
            events.push_back(ticked);
        } else if (status == 0xFF) {
            const uint8_t type = track.byte();
            // The body is taken whole before its type is looked at, so meta events of no interest
            // are skipped by their length.
            ByteReader body = track.take(track.vlq());
            // The delta before End-of-Track is already in tick, so silence after the last note
            // counts towards the duration.
            if (type == 0x2F)
                return tick;
            if (type == 0x51) {
                if (body.remaining() != 3)
                    fail(Fault::Damaged);
                ticked.tempo = body.be(3);
                // A nonzero tempo is how parse() tells a tempo change from a sounding event, so 0
                // cannot be let through.
                if (ticked.tempo == 0)
                    fail(Fault::Damaged);
                events.push_back(ticked);
            }
        } else if (status == 0xF0) {
            std::vector<uint8_t> body = track.take(track.vlq()).bytes();
            if (!body.empty() && body.back() == 0xF7) {
                body.pop_back();
                ticked.event.status = 0xF0;
                // Taken before the push, so it is the index the body is about to get. All tracks
                // append to the same list, which keeps the indices unique across the file.
                ticked.event.sysex = int32_t(sysex.size());
                sysex.push_back(std::move(body));
                events.push_back(ticked);
            }
        } else if (status == 0xF7) {
            track.take(track.vlq());
        } else {
            fail(Fault::Damaged); // system common and real-time messages have no place in a file
        }
    }
}

// Turns ticks into microseconds along the tempo map; tempo changes in any track
// apply to all of them.
class Clock {
public:
    explicit Clock(const Timing &timing) : m_timing(timing) { }

    // Measures from the latest tempo change, so tick must not lie before it. At 480 ticks a
    // quarter and the default tempo, tick 960 is 960 * 500000 / 480 = 1000000 microseconds.
    int64_t micros(int64_t tick) const
    {
        const double micros = m_timing.smpte
                                  ? tick * 1e6 / m_timing.ticksPerSecond
                                  : m_segmentMicros + double(tick - m_segmentTick) * m_tempo / m_timing.ticksPerQuarter;
        // Checked while still a double, so llround only sees values within the limit.
        if (micros > MidiFile::maxDurationMicros)
            fail(Fault::TooLong);
        return std::llround(micros);
    }

    void setTempo(int64_t tick, uint32_t tempo)
    {
        // SMPTE ticks have a fixed length, whatever the tempo.
        if (m_timing.smpte)
            return;
        // The old tempo must still be in force here, as it times the stretch that ends at this
        // tick; only then may the segment start and the tempo be replaced.
        m_segmentMicros = micros(tick);
        m_segmentTick = tick;
        m_tempo = tempo;
    }

private:
    Timing m_timing;
    int64_t m_segmentTick = 0;
    double m_segmentMicros = 0;
    uint32_t m_tempo = defaultMicrosPerQuarter;
};

} // namespace

const char *MidiFile::FormatError::what() const noexcept
{
    switch (m_fault) {
    case Fault::NotMidi:
        return "not a Standard MIDI File";
    case Fault::Damaged:
        return "damaged MIDI file";
    case Fault::Unsupported:
        return "unsupported MIDI file";
    case Fault::TooLarge:
        return "MIDI file too large";
    case Fault::TooLong:
        return "MIDI tune too long";
    }
    return "bad MIDI file";
}

MidiFile MidiFile::parse(std::string_view bytes)
{
    if (int64_t(bytes.size()) > maxFileSize)
        fail(Fault::TooLarge);
    // Input shorter than four bytes, even empty, fails this comparison too.
    if (bytes.substr(0, 4) != "MThd")
        fail(Fault::NotMidi);

    ByteReader file(reinterpret_cast<const uint8_t *>(bytes.data()), ptrdiff_t(bytes.size()));
    file.be(4);
    const uint32_t headerSize = file.be(4);
    if (headerSize < 6)
        fail(Fault::Damaged);
    // A header longer than the six bytes read below is accepted; the rest is passed over.
    ByteReader header = file.take(headerSize);

    MidiFile midi;
    midi.m_format = int(header.be(2));
    midi.m_trackCount = int(header.be(2));
    const Timing timing = readDivision(uint16_t(header.be(2)));
    if (midi.m_format > 2)
        fail(Fault::Unsupported);
    if (midi.m_trackCount == 0 || (midi.m_format == 0 && midi.m_trackCount != 1))
        fail(Fault::Damaged);

    std::vector<TickedEvent> ticked;
    int64_t endTick = 0;
    // Only MTrk chunks count towards the declared number. If the bytes run out first, the next
    // read fails as damaged.
    for (int found = 0; found < midi.m_trackCount;) {
        const uint32_t id = file.be(4);
        ByteReader chunk = file.take(file.be(4));
        if (id == 0x4D54726B) { // "MTrk"
            endTick = std::max(endTick, readTrack(chunk, ticked, midi.m_sysex));
            ++found;
        }
    }

    // Tracks were appended in file order, so a stable sort keeps their order
    // for events that fall on the same tick.
    std::stable_sort(ticked.begin(), ticked.end(),
                     [](const TickedEvent &a, const TickedEvent &b) { return a.tick < b.tick; });
    Clock clock(timing);
    midi.m_events.reserve(ticked.size());
    for (TickedEvent &t : ticked) {
        // A tempo change only moves the clock and is not passed on. The clock relies on the sorted
        // order here.
        if (t.tempo) {
            clock.setTempo(t.tick, t.tempo);
            continue;
        }
        t.event.micros = clock.micros(t.tick);
        midi.m_events.push_back(t.event);
    }
    // No event lies after its track's end, so endTick is not before the last tempo change. This
    // also applies the length limit to closing silence.
    midi.m_durationMicros = clock.micros(endTick);
    return midi;
}

} // namespace platform
