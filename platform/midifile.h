#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <exception>

namespace platform {

// One event of a tune, timed from its start.
struct MidiEvent {
    qint64 micros = 0;     // time from the start of the tune
    quint8 status = 0;     // 0x80..0xEF: channel message; 0xF0: system exclusive
    quint8 data1 = 0;
    quint8 data2 = 0;      // unused by program change and channel pressure
    qint32 sysex = -1;     // index into MidiFile::sysexMessages() for 0xF0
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
        NotMidi,     // does not start with an "MThd" chunk
        Damaged,     // truncated or malformed somewhere
        Unsupported, // a header this player cannot play (an unknown format)
        TooLarge,    // more bytes than any sensible tune
        TooLong,     // plays longer than any sensible tune
    };

    class FormatError : public std::exception {
    public:
        explicit FormatError(Fault fault) : m_fault(fault) {}
        Fault fault() const { return m_fault; }
        const char *what() const noexcept override;

    private:
        Fault m_fault;
    };

    static constexpr qint64 maxFileSize = 2 * 1024 * 1024;
    static constexpr qint64 maxDurationMicros = 60LL * 60 * 1000 * 1000;

    // Throws FormatError when the bytes are not a playable Standard MIDI File.
    static MidiFile parse(const QByteArray &bytes);

    int format() const { return m_format; }
    int trackCount() const { return m_trackCount; }
    qint64 durationMicros() const { return m_durationMicros; }
    const QVector<MidiEvent> &events() const { return m_events; }
    // System exclusive bodies without the leading 0xF0 and the closing 0xF7.
    const QVector<QByteArray> &sysexMessages() const { return m_sysex; }

private:
    int m_format = 0;
    int m_trackCount = 0;
    qint64 m_durationMicros = 0;
    QVector<MidiEvent> m_events;
    QVector<QByteArray> m_sysex;
};

} // namespace platform
