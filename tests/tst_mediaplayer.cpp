#include "platform/error.h"
#include "platform/mediaplayer.h"
#include "platform/soundfont.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using platform::AudioOutput;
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

double rms(const QVector<float> &samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return samples.isEmpty() ? 0 : std::sqrt(sum / samples.size());
}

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
    void realTunesMakeSound_data();
    void realTunesMakeSound();
    void deviceOutputOpensOrExplainsQuietly();

private:
    void requireSoundFont();

    QTemporaryDir m_dir;
    bool m_hasSoundFont = false;
};

void TstMediaPlayer::initTestCase()
{
    MediaPlayer::preloadSoundFont();
    MediaPlayer::setAudioOutput(AudioOutput::Null);
    m_hasSoundFont = !platform::SoundFont::findInstalled().isEmpty();

    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    for (const char *tune : {"7.mid", "12.mid"})
        QVERIFY(QFile::copy(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + tune, tune));
    writeFile("short.mid", shortTune);
    writeFile("text.mid", "This is not music.\n");
    writeFile("truncated.mid", shortTune.chopped(5));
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

    QTest::newRow("missing") << "absent.mid" << "не найден";
    QTest::newRow("not MIDI") << "text.mid" << "не является MIDI-файлом";
    QTest::newRow("truncated") << "truncated.mid" << "повреждён";
}

// A failed open leaves the player closed, even one that had a file open before.
void TstMediaPlayer::openFailsWithAMessage()
{
    QFETCH(QString, fileName);
    QFETCH(QString, says);

    MediaPlayer player("short.mid");
    if (m_hasSoundFont) {
        player.open();
        QVERIFY(player.isOpen());
    }
    player.setFileName(fileName);
    try {
        player.open();
        QFAIL("open() succeeded");
    } catch (const platform::Error &error) {
        const QString message = QString::fromStdString(error.message());
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY2(message.contains(fileName), qPrintable(message));
    }
    QVERIFY(!player.isOpen());
    QVERIFY(!player.isPlaying());
}

void TstMediaPlayer::closedPlayerRefusesToPlay()
{
    MediaPlayer player("short.mid");
    QVERIFY_THROWS_EXCEPTION(platform::Error, player.play());
    QVERIFY_THROWS_EXCEPTION(platform::Error, player.renderOffline(1));
    player.close();
    QVERIFY(!player.isOpen());
}

void TstMediaPlayer::openAndCloseTwice()
{
    requireSoundFont();
    MediaPlayer player("short.mid");
    for (int round = 0; round < 2; ++round) {
        player.open();
        QVERIFY(player.isOpen());
        QVERIFY(!player.isPlaying());
        player.open(); // reopening an open player closes it first
        QVERIFY(player.isOpen());
        player.close();
        QVERIFY(!player.isOpen());
        player.close();
        QVERIFY(!player.isOpen());
    }
}

void TstMediaPlayer::playsOnceThenStartsOver()
{
    requireSoundFont();
    MediaPlayer player("short.mid");
    player.open();
    player.play();
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
    QTest::qWait(400);
    QVERIFY2(!player.isPlaying(), "the tune repeated by itself");

    // Played at its end, the tune starts over and takes its whole length again.
    QElapsedTimer timer;
    timer.start();
    player.play();
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
    QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));

    player.play();
    player.close();
    QVERIFY(!player.isPlaying());
    QVERIFY(!player.isOpen());
}

void TstMediaPlayer::twoPlayersOpenAtOnce()
{
    requireSoundFont();
    MediaPlayer first("short.mid");
    auto *second = new MediaPlayer("short.mid", &first);
    first.open();
    second->open();
    first.play();
    second->play();
    QTRY_VERIFY_WITH_TIMEOUT(!first.isPlaying() && !second->isPlaying(), 3000);
    second->play();
    // first's destructor closes both while the second still plays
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

    MediaPlayer player(fileName);
    player.open();
    const QVector<float> samples = player.renderOffline(20);
    QVERIFY(!samples.isEmpty());
    QVERIFY(samples.size() <= 2 * 20 * MediaPlayer::sampleRate);
    const double level = rms(samples);
    QVERIFY2(level > 0.005, qPrintable(QString::number(level)));
    QVERIFY2(level < 0.5, qPrintable(QString::number(level)));
}

// Whether this machine has a sound output or not, opening one either works or
// says why, and the audio libraries print nothing of their own.
void TstMediaPlayer::deviceOutputOpensOrExplainsQuietly()
{
    requireSoundFont();
    MediaPlayer::setAudioOutput(AudioOutput::Device);
    QString message;
    QByteArray printed;
    {
        StderrCapture capture;
        MediaPlayer player("7.mid");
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
    MediaPlayer::setAudioOutput(AudioOutput::Null);
    if (!message.isEmpty())
        QVERIFY2(message.contains("звуков"), qPrintable(message));
    QVERIFY2(printed.isEmpty(), printed.constData());
}

QTEST_GUILESS_MAIN(TstMediaPlayer)
#include "tst_mediaplayer.moc"
