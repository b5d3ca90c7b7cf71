// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/midifile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using platform::MidiFile;
using Fault = MidiFile::Fault;

namespace {

// Stands in the fault column for bytes that must parse. It shares that column with the Fault
// values cast to int, so it has to stay different from all of them.
constexpr int valid = -1;

// Test bytes are written as hex text. Qt drops any character that is not a hex digit without an
// error, so a typing mistake changes the bytes silently.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text); // skips the spaces
}

// Builds one chunk: the id, the body's length as four bytes with the highest first, then the body.
// A body of 6 bytes gets the length 00 00 00 06. The id must be four characters long; nothing here
// checks it.
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray bytes(id);
    const quint32 size = quint32(body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(size >> shift));
    return bytes + body;
}

// The track count is written as given and not derived from what follows, which lets the bad rows
// declare tracks that are not there. The default division, hex 60, is 96 ticks to the quarter
// note.
QByteArray header(int format, int tracks, const char *division = "00 60")
{
    QByteArray body;
    body.append(char(format >> 8)).append(char(format));
    body.append(char(tracks >> 8)).append(char(tracks));
    return chunk("MThd", body + hex(division));
}

// A track of the given events, closed by End-of-Track.
QByteArray track(const char *events) { return chunk("MTrk", hex(events) + hex("00 FF 2F 00")); }

MidiFile parseBytes(const QByteArray &bytes)
{
    // The size is passed along because the data is full of zero bytes, at which a plain C string
    // would end.
    return MidiFile::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

const char *const quarterNote = "00 90 3C 64  60 80 3C 00"; // 96 ticks: half a second at 120 bpm

} // namespace

// Tests the MIDI parser in three ways: hand-built files with a known result or fault, thousands of
// mutated files that must end in a sound tune or a FormatError, and the two tunes read from the
// assets directory. The helpers above assemble the bytes, and every test goes through parseBytes.
class TstMidiFile : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void randomAndMutatedBytesNeverCrash();
    void bundledTunesLastOneToTwoMinutes_data();
    void bundledTunesLastOneToTwoMinutes();
};

void TstMidiFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("events");
    QTest::addColumn<qint64>("durationMicros");

    const QByteArray format0 = header(0, 1) + track(quarterNote);
    QTest::newRow("format 0") << format0 << valid << 2 << 500000LL;
    // The tempo 0F 42 40 is 1000000 microseconds to the quarter note, so the second track's 96
    // ticks last one second. The tempo itself is not counted among the events.
    QTest::newRow("format 1, tempo in the first track")
        << header(1, 2) + track("00 FF 51 03 0F 42 40") + track(quarterNote) << valid << 2 << 1000000LL;
    // Four events but still half a second: both tracks start at zero and are not played one after
    // the other.
    QTest::newRow("format 2") << header(2, 2) + track(quarterNote) + track(quarterNote) << valid << 4 << 500000LL;
    QTest::newRow("running status") << header(0, 1) + track("00 90 3C 64 00 40 64  60 3C 00 00 40 00") << valid << 4
                                    << 500000LL;
    // The last note has no status byte and relies on the 90 sent before the meta event, which must
    // therefore survive it.
    QTest::newRow("running status across a meta event")
        << header(0, 1) + track("00 90 3C 64  00 FF 01 01 41  60 3C 00") << valid << 2 << 500000LL;
    QTest::newRow("one-byte messages") << header(0, 1) + track("00 C0 05  00 D0 10  00 E0 00 40") << valid << 3 << 0LL;
    // The first message ends in F7 and is kept. The second lacks it and is continued by an F7
    // packet; both pieces are dropped, leaving one event.
    QTest::newRow("sysex kept, split packets dropped")
        << header(0, 1) + track("00 F0 05 7E 7F 09 01 F7  00 F0 02 43 12  00 F7 01 F7") << valid << 1 << 0LL;
    QTest::newRow("unknown chunk, long header, trailing bytes")
        << chunk("MThd", hex("00 00 00 01 00 60 AB CD")) + chunk("XFIH", "abc") + track(quarterNote) + "junk" << valid
        << 2 << 500000LL;
    // E7 is -25 as a signed byte and 28 is 40 in decimal, giving 1000 ticks a second whatever the
    // tempo. The delta 87 68 is 7 x 128 + 104 = 1000.
    QTest::newRow("SMPTE division") << header(0, 1, "E7 28")
                                           + track("00 90 3C 64  87 68 80 3C 00") // 1000 ticks at 25 x 40
                                    << valid << 2 << 1000000LL;
    // 691200 ticks of 96 to the quarter note at 120 bpm are one hour, the longest tune taken.
    QTest::newRow("one hour") << header(0, 1) + track("AA 98 00 90 3C 64") << valid << 1 << 3600000000LL;

    // The zero event count and duration just fill the columns; parse() compares the fault alone
    // when a FormatError is thrown.
    const auto bad = [](const char *name, const QByteArray &bytes, Fault fault) {
        QTest::newRow(name) << bytes << int(fault) << 0 << 0LL;
    };
    bad("empty", {}, Fault::NotMidi);
    bad("not MThd", "RIFF\0\0\0\0WAVE", Fault::NotMidi);
    bad("truncated header", format0.left(10), Fault::Damaged);
    bad("header shorter than six", chunk("MThd", hex("00 00 00 01")) + track(quarterNote), Fault::Damaged);
    bad("format 3", header(3, 1) + track(quarterNote), Fault::Unsupported);
    bad("no tracks", header(1, 0), Fault::Damaged);
    bad("format 0 with two tracks", header(0, 2) + track(quarterNote) + track(quarterNote), Fault::Damaged);
    bad("division zero", header(0, 1, "00 00") + track(quarterNote), Fault::Damaged);
    bad("SMPTE rate unknown", header(0, 1, "E0 28") + track(quarterNote), Fault::Damaged);
    bad("declared track missing", header(1, 2) + track(quarterNote), Fault::Damaged);
    bad("track truncated", format0.chopped(3), Fault::Damaged);
    bad("chunk length past the end", header(0, 1) + hex("4D 54 72 6B 7F FF FF FF 00 FF 2F 00"), Fault::Damaged);
    // The note's last byte lies in the file but outside its chunk, so reading must stop at the
    // chunk's end and not at the file's.
    bad("event cut by its chunk", header(0, 1) + chunk("MTrk", hex("00 90 3C")) + hex("64 00 FF 2F 00"),
        Fault::Damaged);
    bad("data byte with the top bit", header(0, 1) + track("00 90 3C 80"), Fault::Damaged);
    bad("data byte without a status", header(0, 1) + track("00 3C 64"), Fault::Damaged);
    bad("no End-of-Track", header(0, 1) + chunk("MTrk", hex(quarterNote)), Fault::Damaged);
    // Variable-length numbers may take up to four bytes; here the fourth still has the
    // continuation bit set.
    bad("five-byte delta time", header(0, 1) + track("FF FF FF FF 00 90 3C 64"), Fault::Damaged);
    bad("huge meta length", header(0, 1) + track("00 FF 01 FF FF FF 7F 41"), Fault::Damaged);
    bad("huge sysex length", header(0, 1) + track("00 F0 FF FF FF 7F F7"), Fault::Damaged);
    bad("system real-time byte", header(0, 1) + track("00 F8"), Fault::Damaged);
    bad("tempo of two bytes", header(0, 1) + track("00 FF 51 02 07 A1"), Fault::Damaged);
    bad("tempo zero", header(0, 1) + track("00 FF 51 03 00 00 00"), Fault::Damaged);
    // The largest four-byte number, 268435455 ticks, is well formed, so the fault is the length of
    // about 16 days and not damage.
    bad("huge delta time", header(0, 1) + track("FF FF FF 7F 90 3C 64"), Fault::TooLong);
    bad("one hour and a tick", header(0, 1) + track("AA 98 01 90 3C 64"), Fault::TooLong);
    // This pair pins the size limit. At exactly maxFileSize the content is examined and found
    // damaged; one more byte of the same content must be refused for its size.
    bad("largest size", "MThd" + QByteArray(MidiFile::maxFileSize - 4, '\0'), Fault::Damaged);
    bad("one byte too large", "MThd" + QByteArray(MidiFile::maxFileSize - 3, '\0'), Fault::TooLarge);
}

void TstMidiFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);
    QFETCH(int, events);
    QFETCH(qint64, durationMicros);

    try {
        const MidiFile midi = parseBytes(bytes);
        // Comes first so that bytes which parse although a fault was expected fail here, before
        // the filler values are compared.
        QCOMPARE(fault, valid);
        QCOMPARE(int(midi.events().size()), events);
        QCOMPARE(midi.durationMicros(), durationMicros);
    } catch (const MidiFile::FormatError &error) {
        QCOMPARE(int(error.fault()), fault);
    }
}

// Whatever the bytes, parsing ends in a tune or a FormatError, and a tune is one
// the renderer can step through: events in time order, none after the end.
void TstMidiFile::randomAndMutatedBytesNeverCrash()
{
    const QList<QByteArray> seeds = {
        header(0, 1) + track("00 FF 51 03 07 A1 20  00 C0 05  00 90 3C 64 00 40 64  60 3C 00 00 40 00"),
        header(1, 3) + track("00 FF 51 03 0F 42 40") + track("00 F0 05 7E 7F 09 01 F7  10 B0 07 64")
            + track(quarterNote),
        header(0, 1, "E7 28") + track("00 90 3C 64  87 68 80 3C 00  00 E0 00 40"),
    };
    // A fixed seed makes every run try the same 4000 files, so a failure can be repeated.
    QRandomGenerator random(20240611);
    int parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seeds.at(random.bounded(int(seeds.size())));
        switch (round % 5) {
        case 0: // bit flips
            for (int flips = random.bounded(1, 9); flips > 0; --flips)
                bytes[random.bounded(int(bytes.size()))] ^= char(1 << random.bounded(8));
            break;
        case 1: // truncation
            // The new length is below the old one, so at least one byte goes and the result may be
            // empty.
            bytes.truncate(random.bounded(int(bytes.size())));
            break;
        case 2: // a whole valid file inserted somewhere
            bytes.insert(random.bounded(int(bytes.size()) + 1), seeds.at(random.bounded(int(seeds.size()))));
            break;
        case 3: // random bytes overwritten, often with lengths and high bits
            // About half of the writes are FF, which pushes lengths and delta times to their
            // extremes far more often than even noise would.
            for (int writes = random.bounded(1, 6); writes > 0; --writes)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(2) ? 0xFF : random.bounded(256));
            break;
        case 4: // noise behind a plausible header
            // Fourteen bytes are the whole header chunk: id, length and six bytes of body. The
            // noise thus reaches the code that reads chunks and tracks.
            bytes = bytes.left(14);
            for (int n = random.bounded(64); n > 0; --n)
                bytes.append(char(random.bounded(256)));
            break;
        }

        try {
            const MidiFile midi = parseBytes(bytes);
            ++parsed;
            qint64 previous = 0;
            for (const platform::MidiEvent &event : midi.events()) {
                QVERIFY(event.micros >= previous);
                QVERIFY(event.status >= 0x80 && event.status <= 0xF0);
                // A sysex event refers to its message by index, so that index must lie inside the
                // list.
                QVERIFY(event.status != 0xF0
                        || (event.sysex >= 0 && size_t(event.sysex) < midi.sysexMessages().size()));
                previous = event.micros;
            }
            QVERIFY(midi.durationMicros() >= previous);
            QVERIFY(midi.durationMicros() <= MidiFile::maxDurationMicros);
        } catch (const MidiFile::FormatError &) {
        }
    }
    // If every file were rejected, the checks on parsed tunes would never have run and the test
    // would pass without testing them.
    QVERIFY2(parsed > 0, "no mutation stayed valid; the fuzzing is too coarse");
}

void TstMidiFile::bundledTunesLastOneToTwoMinutes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("easy") << QStringLiteral("7.mid");
    QTest::newRow("hard") << QStringLiteral("12.mid");
}

void TstMidiFile::bundledTunesLastOneToTwoMinutes()
{
    QFETCH(QString, name);
    QFile file(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const platform::MidiFile tune = parseBytes(file.readAll());
    QCOMPARE(tune.format(), 1);
    QVERIFY(tune.trackCount() > 1);
    // The division drops the fraction, so 120.9 seconds still passes as 120 while 59.9 becomes 59
    // and fails.
    const qint64 seconds = tune.durationMicros() / 1000000;
    QVERIFY2(seconds >= 60 && seconds <= 120, qPrintable(QString::number(seconds)));
}

// Needs no widgets, so the test runs without a display.
QTEST_GUILESS_MAIN(TstMidiFile)
#include "tst_midifile.moc"
