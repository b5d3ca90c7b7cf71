// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nullsink.h"

#include "platform/audio/fluidsynth/audiolibraries.h"
#include "platform/audio/midibackend.h"
#include "platform/audio/tunefile.h"
#include "platform/error.h"
#include "platform/mediaplayer.h"
#include "platform/core/midifile.h"
#include "platform/audio/fluidsynth/midirenderer.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::MediaPlayer;

namespace {

// Format 0, one note of 58 ticks at 96 a quarter and 120 bpm: about 0.3 s.
const QByteArray shortTune = QByteArray::fromHex("4D546864 00000006 0000 0001 0060"
                                                 "4D54726B 0000000C 00903C64 3A803C00 00FF2F00");

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The loudness of samples[from, to) in interleaved stereo; to < 0 means the end.
double rms(const std::vector<float> &samples, size_t from = 0, std::ptrdiff_t to = -1)
{
    const size_t end = to < 0 ? samples.size() : std::min(samples.size(), size_t(to));
    double sum = 0;
    for (size_t i = from; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0;
}

// Format 0 at 96 ticks a quarter and 120 bpm; the track's events, then End-of-Track.
QByteArray formatZero(const QByteArray &events)
{
    const QByteArray body = events + QByteArray::fromHex("00FF2F00");
    QByteArray track = QByteArray::fromHex("4D54726B");
    for (int shift = 24; shift >= 0; shift -= 8)
        track.append(char(body.size() >> shift));
    return QByteArray::fromHex("4D546864 00000006 0000 0001 0060") + track + body;
}

// A tune file rendered from its start without a sound device, as the player would play it:
// interleaved stereo at MidiBackend::renderSampleRate, at most maxSeconds long.
std::vector<float> renderTune(const std::string &fileName, int maxSeconds)
{
    const auto backend = std::make_unique<platform::FluidSynthBackend>(std::make_unique<NullSink>(), std::string());
    backend->open(fileName, platform::MidiFile::parse(platform::readTuneFile(fileName)));
    return backend->renderOffline(maxSeconds);
}

constexpr int sampleRate = platform::MidiBackend::renderSampleRate;

// Collects what is written to the process's stderr while it lives.
class StderrCapture {
public:
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }

    ~StderrCapture() { std::fclose(m_file); }

    QByteArray finish()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::rewind(m_file);
        QByteArray text;
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, m_file))
            text.append(buffer, qsizetype(n));
        return text;
    }

private:
    std::FILE *m_file;
    int m_saved = -1;
};

} // namespace

class TstMediaPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openFailsWithAMessage_data();
    void openFailsWithAMessage();
    void closedPlayerRefusesToPlay();
    void openAndCloseTwice();
    void playsOnceThenStartsOver();
    void twoPlayersOpenAtOnce();
    void tuneEndSilencesHeldNotes_data();
    void tuneEndSilencesHeldNotes();
    void realTunesMakeSound_data();
    void realTunesMakeSound();
    void synthesizerRestsOnlyInSilence();
    void deviceOutputOpensOrExplainsQuietly();
    void synthesizerLibraryLoadsOrExplains_data();
    void synthesizerLibraryLoadsOrExplains();

private:
    void requireSoundFont();
    TestMusic m_music;

    QTemporaryDir m_dir;
    bool m_hasSoundFont = false;
};

void TstMediaPlayer::initTestCase()
{
    // The synthesizer is opened when the music is first wanted, not with the program.
    QVERIFY(!dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_NOLOAD));
    platform::preloadPlatformMidiBackend();
    m_hasSoundFont = !platform::SoundFont::findInstalled().empty();

    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    for (const char *tune : {"7.mid", "12.mid"})
        QVERIFY(QFile::copy(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + tune, tune));
    writeFile("short.mid", shortTune);
    writeFile("text.mid", "This is not music.\n");
    writeFile("truncated.mid", shortTune.chopped(5));
    QVERIFY(::mkfifo("pipe.mid", 0600) == 0);
    QVERIFY(QFile::link("/dev/zero", "zero.mid"));
    QVERIFY(QFile::link("/dev/urandom", "urandom.mid"));
    QVERIFY(QDir().mkdir("folder.mid"));
}

void TstMediaPlayer::requireSoundFont()
{
    if (!m_hasSoundFont)
        QSKIP("No General MIDI SoundFont is installed.");
}

void TstMediaPlayer::openFailsWithAMessage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("says");

    QTest::newRow("missing") << "absent.mid"
                             << "не найден";
    QTest::newRow("not MIDI") << "text.mid"
                              << "не является MIDI-файлом";
    QTest::newRow("truncated") << "truncated.mid"
                               << "повреждён";
    // Refused before anything is read: a pipe without a writer would block for ever.
    QTest::newRow("named pipe") << "pipe.mid"
                                << "не является обычным файлом";
    QTest::newRow("link to /dev/zero") << "zero.mid"
                                       << "не является обычным файлом";
    QTest::newRow("link to /dev/urandom") << "urandom.mid"
                                          << "не является обычным файлом";
    QTest::newRow("folder") << "folder.mid"
                            << "Не удалось прочитать";
}

// A failed open leaves the player closed.
void TstMediaPlayer::openFailsWithAMessage()
{
    QFETCH(QString, fileName);
    QFETCH(QString, says);

    MediaPlayer player(fileName.toStdString(), m_music.factory());
    try {
        player.open();
        QFAIL("open() succeeded");
    } catch (const platform::Error &error) {
        const QString message = QString::fromStdString(error.message());
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY2(message.contains(fileName), qPrintable(message));
    }
    QVERIFY(!m_music.watch().anyOpen());
}

void TstMediaPlayer::closedPlayerRefusesToPlay()
{
    MediaPlayer player("short.mid", m_music.factory());
    QVERIFY_THROWS_EXCEPTION(platform::Error, player.play());
    player.close();
    QVERIFY(!m_music.watch().isOpen("short.mid"));
}

void TstMediaPlayer::openAndCloseTwice()
{
    requireSoundFont();
    MediaPlayer player("short.mid", m_music.factory());
    for (int round = 0; round < 2; ++round) {
        player.open();
        QVERIFY(m_music.watch().isOpen("short.mid"));
        QVERIFY(!m_music.watch().isPlaying("short.mid"));
        player.open(); // reopening an open player closes it first
        QVERIFY(m_music.watch().isOpen("short.mid"));
        player.close();
        QVERIFY(!m_music.watch().isOpen("short.mid"));
        player.close();
        QVERIFY(!m_music.watch().isOpen("short.mid"));
    }
}

void TstMediaPlayer::playsOnceThenStartsOver()
{
    requireSoundFont();
    MediaPlayer player("short.mid", m_music.factory());
    player.open();
    player.play();
    QVERIFY(m_music.watch().isPlaying("short.mid"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_music.watch().isPlaying("short.mid"), 3000);
    QTest::qWait(400);
    QVERIFY2(!m_music.watch().isPlaying("short.mid"), "the tune repeated by itself");

    // Played at its end, the tune starts over and takes its whole length again.
    QElapsedTimer timer;
    timer.start();
    player.play();
    QVERIFY(m_music.watch().isPlaying("short.mid"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_music.watch().isPlaying("short.mid"), 3000);
    QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));

    player.play();
    player.close();
    QVERIFY(!m_music.watch().isPlaying("short.mid"));
    QVERIFY(!m_music.watch().isOpen("short.mid"));
}

void TstMediaPlayer::twoPlayersOpenAtOnce()
{
    requireSoundFont();
    MediaPlayer first("short.mid", m_music.factory());
    auto second = std::make_unique<MediaPlayer>("short.mid", m_music.factory());
    first.open();
    second->open();
    first.play();
    second->play();
    QTRY_VERIFY_WITH_TIMEOUT(!m_music.watch().isPlaying("short.mid"), 3000);
    second->play();
    // the destructors close both while the second still plays
}

void TstMediaPlayer::tuneEndSilencesHeldNotes_data()
{
    QTest::addColumn<QByteArray>("events");
    // Each sounds for 96 ticks (half a second), then the tune ends.
    QTest::newRow("note-on without note-off") << QByteArray::fromHex("00C013 00903C64 60B00A40");
    QTest::newRow("sustain pedal down") << QByteArray::fromHex("00C000 00B0407F 00903C64 60803C00");
}

// Whatever a tune leaves sounding is cut at its end: the offline rendering, which
// runs on for two seconds after the end, falls silent once the reverberation has.
void TstMediaPlayer::tuneEndSilencesHeldNotes()
{
    QFETCH(QByteArray, events);
    requireSoundFont();
    writeFile("held.mid", formatZero(events));
    const std::vector<float> samples = renderTune("held.mid", 3);
    const size_t halfSecond = 2 * sampleRate / 2;
    QVERIFY2(rms(samples, 0, std::ptrdiff_t(halfSecond)) > 0.005, "the note did not sound at all");
    const double after = rms(samples, 3 * halfSecond);
    QVERIFY2(after < 1e-4, qPrintable(QString::number(after)));
}

void TstMediaPlayer::realTunesMakeSound_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("7.mid") << "7.mid";
    QTest::newRow("12.mid") << "12.mid";
}

void TstMediaPlayer::realTunesMakeSound()
{
    QFETCH(QString, fileName);
    requireSoundFont();

    const std::vector<float> samples = renderTune(fileName.toStdString(), 20);
    QVERIFY(!samples.empty());
    QVERIFY(samples.size() <= size_t(2 * 20 * sampleRate));
    const double level = rms(samples);
    QVERIFY2(level > 0.005, qPrintable(QString::number(level)));
    QVERIFY2(level < 0.5, qPrintable(QString::number(level)));
}

// After a tune's end or a stop the synthesizer stops computing, but only once the last
// notes and the reverberation have faded below hearing, and it sounds again at the next play.
void TstMediaPlayer::synthesizerRestsOnlyInSilence()
{
    requireSoundFont();
    platform::MidiRenderer renderer(
        platform::MidiFile::parse(std::string_view(shortTune.constData(), size_t(shortTune.size()))));
    constexpr int block = 1024;
    std::vector<float> left(block), right(block);
    const auto peak = [&] {
        float most = 0;
        for (int i = 0; i < block; ++i)
            most = std::max({most, std::abs(left[size_t(i)]), std::abs(right[size_t(i)])});
        return most;
    };
    const auto playFromStart = [&] {
        renderer.rewind();
        renderer.play();
        renderer.render(left.data(), right.data(), block);
        return peak();
    };
    // Renders until a block is wholly silent and says what went wrong, if anything.
    const auto restsOnceFaded = [&]() -> QString {
        float before = 1;
        for (int i = 0; i < 10 * sampleRate / block; ++i) {
            renderer.render(left.data(), right.data(), block);
            const float now = peak();
            if (now == 0)
                return before < 1e-4f ? QString() : QStringLiteral("cut off at %1").arg(before);
            before = now;
        }
        return QStringLiteral("still computing sound ten seconds on");
    };

    // Played to its end, then again and stopped in the middle of the note.
    for (const bool stopped : {false, true}) {
        QVERIFY2(playFromStart() > 0.01f, stopped ? "silent after resting" : "the note did not sound");
        if (stopped)
            renderer.stop();
        while (renderer.isPlaying())
            renderer.render(left.data(), right.data(), block);
        const QString problem = restsOnceFaded();
        QVERIFY2(problem.isEmpty(), qPrintable(problem + (stopped ? " after the stop" : " after the end")));
    }
    QVERIFY2(playFromStart() > 0.01f, "silent after a stop and play");
}

// Whether this machine has a sound output or not, opening one either works or
// says why, and the audio libraries print nothing of their own.
void TstMediaPlayer::deviceOutputOpensOrExplainsQuietly()
{
    requireSoundFont();
    TestMusic device(TestMusic::device());
    QString message;
    QByteArray printed;
    // The sound threads are started on a processor of their own; the caller keeps all of its.
    cpu_set_t before, after;
    QCOMPARE(sched_getaffinity(0, sizeof before, &before), 0);
    {
        StderrCapture capture;
        MediaPlayer player("7.mid", device.factory());
        try {
            player.open();
            player.play();
            QTest::qWait(100);
            player.close();
        } catch (const platform::Error &error) {
            message = QString::fromStdString(error.message());
        }
        printed = capture.finish();
    }
    QCOMPARE(sched_getaffinity(0, sizeof after, &after), 0);
    QVERIFY(CPU_EQUAL(&before, &after));
    if (!message.isEmpty())
        QVERIFY2(message.contains("звуков"), qPrintable(message));
    QVERIFY2(printed.isEmpty(), printed.constData());
}

void TstMediaPlayer::synthesizerLibraryLoadsOrExplains_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::newRow("FluidSynth") << "libfluidsynth.so.3"
                                << "";
    QTest::newRow("missing") << "libkorvalen-missing.so.0"
                             << "Не удалось загрузить библиотеку libkorvalen-missing.so.0: ";
    QTest::newRow("another library") << "libm.so.6"
                                     << "Библиотека libm.so.6 не подходит: в ней нет функции new_fluid_settings.";
}

void TstMediaPlayer::synthesizerLibraryLoadsOrExplains()
{
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    platform::FluidSynthApi api;
    const QString result = QString::fromStdString(platform::loadFluidSynth(fileName.toUtf8().constData(), api));
    QVERIFY2(error.isEmpty() ? result.isEmpty() : result.startsWith(error), qPrintable(result));
    const bool complete = api.new_fluid_settings && api.fluid_synth_process && api.fluid_set_log_function
                          && api.delete_fluid_audio_driver;
    QCOMPARE(complete, error.isEmpty());
    if (error.isEmpty()) {
        // The table really reaches the library's functions.
        fluid_settings_t *settings = api.new_fluid_settings();
        QVERIFY(settings);
        QCOMPARE(api.fluid_settings_setint(settings, "synth.polyphony", 32), FLUID_OK);
        api.delete_fluid_settings(settings);
        QCOMPARE(QString::fromStdString(platform::openAudioLibraries()), QString());
    }
}

QTEST_GUILESS_MAIN(TstMediaPlayer)
#include "tst_mediaplayer.moc"
