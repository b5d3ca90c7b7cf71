// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults from outside the program: a tune that is missing or damaged, an unusable
// working folder, no SoundFont, no sound output. Each one shows an error box over
// the menu when the game screen is shown, every time, and the game is played on.

#include "nullsink.h"
#include "screenfixture.h"

#include "platform/audio/fluidsynth/fluidsynthbackend.h"
#include "platform/label.h"
#include "platform/mediaplayer.h"
#include "platform/shape.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

using platform::MediaPlayer;

namespace {

// The ways prepareTunes() can spoil a tune. FolderRemoved needs a second step by the test, which
// deletes the folder itself.
enum class TuneFault { Missing, Empty, Truncated, NotMidi, Directory, FolderRemoved };

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array if the file cannot be opened.
QByteArray asset(const QString &name)
{
    QFile file(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the working folder with both tunes, then spoils one of them.
void prepareTunes(const QString &spoilt, TuneFault fault)
{
    // Names are relative, so the files land in the current working folder. An empty spoilt name
    // matches neither tune, and both are then written whole.
    for (const QString tune : {QStringLiteral("7.mid"), QStringLiteral("12.mid")}) {
        if (tune != spoilt)
            writeFile(tune, asset(tune));
    }
    switch (fault) {
    // The spoilt tune was left out by the loop above, so nothing more is needed here.
    case TuneFault::Missing:
    case TuneFault::FolderRemoved:
        break;
    case TuneFault::Empty:
        writeFile(spoilt, {});
        break;
    case TuneFault::Truncated:
        // The start of the file survives, so it is still recognised as MIDI and reported as
        // damaged, not as some other kind of file.
        writeFile(spoilt, asset(spoilt).left(1000));
        break;
    case TuneFault::NotMidi:
        writeFile(spoilt, "RIFF\x24\0\0\0WAVEfmt ");
        break;
    case TuneFault::Directory:
        // The name exists but cannot be read as a file, which has a message different from that of
        // a missing tune.
        QVERIFY(QDir().mkdir(spoilt));
        break;
    }
}

// The player hits every letter it is shown.
void playOneLetter()
{
    // The ticker is set up before the click because the whole round runs inside that click, and it
    // stops when this function returns.
    Ticker player(3, [] {
        // Types only when a letter is shown and the input box is empty, so nothing is added to a
        // letter still waiting there.
        if (!qs(Form1->Edit2->text()).isEmpty() && qs(Form1->Edit1->text()).isEmpty())
            typeText(Form1->Edit1, qs(Form1->Edit2->text()));
    });
    // Clears what an earlier round may have left, or the ticker could answer an old letter.
    Form1->Edit2->clear();
    click(Form1->SpeedButton2);
}

} // namespace

// Lets the enum be a column type in the test data and be read back by QFETCH.
Q_DECLARE_METATYPE(TuneFault)

class TstFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_hasSoundFont = !platform::SoundFont::findInstalled().empty();
        setUpScreens({m_music.factory()});
        Form2->CheckBox1->setChecked(true);
        // Remembered before any test moves to a temporary folder, so that cleanup() can go back.
        m_home = QDir::currentPath();
    }

    void init()
    {
        // Every data row gets a new, empty folder and makes it the working folder, so no spoilt
        // tune is left over for the next row.
        QVERIFY(m_dir.emplace().isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        chooseSettings(true, true, QStringLiteral("1"));
        Form2->CheckBox1->setChecked(true);
    }

    void cleanup()
    {
        // A failed check can leave the game screen open; the next row has to start from the menu.
        if (Form1->isVisible())
            click(Form1->SpeedButton1);
        // The order matters: the program steps out of the folder first, then reset() deletes it.
        QVERIFY(QDir::setCurrent(m_home));
        m_dir.reset();
    }

    void badTuneShowsBoxEachTimeGameIsShown_data()
    {
        QTest::addColumn<bool>("hard");
        QTest::addColumn<TuneFault>("fault");
        QTest::addColumn<QString>("message");
        // Fills in the name of the tune that the level plays, so a hard row with "Файл «%1» не
        // найден." expects "Файл «12.mid» не найден.".
        const auto row = [](const char *name, bool hard, TuneFault fault, const char *message) {
            QTest::newRow(name) << hard << fault << QString::fromUtf8(message).arg(hard ? "12.mid" : "7.mid");
        };
        row("easy, missing", false, TuneFault::Missing, "Файл «%1» не найден.");
        row("hard, missing", true, TuneFault::Missing, "Файл «%1» не найден.");
        row("easy, empty", false, TuneFault::Empty, "Файл «%1» не является MIDI-файлом.");
        row("hard, truncated", true, TuneFault::Truncated, "Файл «%1» повреждён.");
        row("easy, truncated", false, TuneFault::Truncated, "Файл «%1» повреждён.");
        row("hard, not MIDI", true, TuneFault::NotMidi, "Файл «%1» не является MIDI-файлом.");
        row("easy, a folder", false, TuneFault::Directory, "Не удалось прочитать файл «%1».");
        row("hard, working folder removed", true, TuneFault::FolderRemoved, "Файл «%1» не найден.");
    }

    void badTuneShowsBoxEachTimeGameIsShown()
    {
        QFETCH(bool, hard);
        QFETCH(TuneFault, fault);
        QFETCH(QString, message);
        // Spoils the tune of the level under test and leaves the other one whole.
        prepareTunes(hard ? QStringLiteral("12.mid") : QStringLiteral("7.mid"), fault);
        // Done after the other tune was written and while this is still the working folder, so
        // relative names no longer lead to a file.
        if (fault == TuneFault::FolderRemoved)
            QVERIFY(m_dir->remove());
        chooseSettings(hard, true, QStringLiteral("1"));
        expectBoxEachVisit(message);
    }

    void missingSoundFontShowsBox_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::newRow("none installed") << QByteArray()
                                        << "Не найден звуковой банк General MIDI (SoundFont). "
                                           "Установите пакет fluid-soundfont-gm.";
        // The length is given because the bytes contain zeros, at the first of which a plain
        // string would end: 4 + 4 + 4 = 12.
        QTest::newRow("damaged") << QByteArray("RIFF\x04\0\0\0sfbk", 12) << "Не удалось загрузить звуковой банк «%1».";
    }

    void missingSoundFontShowsBox()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        // Both tunes are whole, so the sound bank is the only fault.
        prepareTunes({}, TuneFault::Missing);
        const QString soundFont = m_dir->filePath(QStringLiteral("bank.sf2"));
        // With no contents the file is not created, and the path leads to nothing.
        if (!contents.isEmpty())
            writeFile(soundFont, contents);
        const TestMusic::Use broken(
            m_music, [] { return std::make_unique<NullSink>(); }, soundFont.toStdString());
        // The "none installed" message has no %1, and arg() would warn about that.
        expectBoxEachVisit(message.contains(QLatin1String("%1")) ? message.arg(soundFont) : message);
    }

    void noSoundOutputShowsBox()
    {
        // Without a sound bank the output would not be the only fault, and the expected message
        // could differ.
        if (!m_hasSoundFont)
            QSKIP("No General MIDI SoundFont is installed.");
        prepareTunes({}, TuneFault::Missing);
        const TestMusic::Use noDevice(m_music, TestMusic::device({"nonexistent"}));
        expectBoxEachVisit(QStringLiteral("Не удалось открыть звуковое устройство: ни один вывод звука не доступен."));
        QVERIFY(!m_music.watch().isOpen("7.mid"));
        QVERIFY(!m_music.watch().isOpen("12.mid"));
    }

private:
    // ДАЛЬШЕ shows the box over the menu, then the game screen, where a round is won; twice.
    void expectBoxEachVisit(const QString &message)
    {
        // The second visit shows that the fault is reported again and that the first one left the
        // game playable.
        for (int visit = 1; visit <= 2; ++visit) {
            // A new one for each visit, so its count starts from zero.
            BoxAnswerer answerer;
            click(Form2->SpeedButton1);
            QCOMPARE(answerer.boxes.size(), 1);
            const SeenBox box = answerer.boxes.first();
            QCOMPARE(box.text, message);
            QVERIFY(box.menuVisible);
            QVERIFY(!box.gameVisible);
            QVERIFY(Form1->isVisible());
            QVERIFY(!Form2->isVisible());

            playOneLetter();
            QVERIFY(!Form1->Shape1->isVisible()); // a hit
            QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("1"));
            // Still one: the round itself brought up no further box.
            QCOMPARE(answerer.boxes.size(), 1);

            click(Form1->SpeedButton1);
            QVERIFY(Form2->isVisible());
            QVERIFY(!Form1->isVisible());
        }
    }

    TestMusic m_music;
    // Optional, so that init() can make a new folder and cleanup() can choose the moment it is
    // deleted.
    std::optional<QTemporaryDir> m_dir;
    QString m_home;
    bool m_hasSoundFont = false;
};

QTEST_MAIN(TstFaults)
#include "tst_faults.moc"
