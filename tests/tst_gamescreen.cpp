// The game screen's music and star field, with the real tunes and no sound device.

#include "screenfixture.h"

#include "game/starfield.h"

#include "platform/mediaplayer.h"
#include "platform/soundfont.h"
#include "platform/shape.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Pixels of `after` that differ from `before` and have the given colour.
QSet<QPair<int, int>> changedTo(const QImage &before, const QImage &after, QRgb colour)
{
    QSet<QPair<int, int>> pixels;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == colour && before.pixel(x, y) != colour)
                pixels.insert({x, y});
        }
    }
    return pixels;
}

void backToMenu()
{
    if (Form1->isVisible())
        Form1->Image4Click();
}

} // namespace

class TstGameScreen : public QObject {
    Q_OBJECT

    QTemporaryDir workDir;

private slots:
    void initTestCase()
    {
        // The tunes are opened by their relative names from the working folder.
        for (const char *tune : {"7.mid", "12.mid"})
            QVERIFY(QFile::copy(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + QLatin1String(tune),
                                workDir.filePath(QLatin1String(tune))));
        QDir::setCurrent(workDir.path());
        platform::MediaPlayer::setAudioOutput(platform::AudioOutput::Null);
        setUpScreens();
        if (platform::SoundFont::findInstalled().isEmpty())
            QSKIP("no General MIDI SoundFont installed");
    }

    void cleanup() { backToMenu(); }

    void musicOffLeavesPlayersClosed()
    {
        Form2->CheckBox1->setChecked(false);
        Form2->Button2Click();
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->MediaPlayer1->isOpen() && !Form1->MediaPlayer2->isOpen());
        Form1->Image4Click();
        QVERIFY(!Form1->MediaPlayer1->isOpen() && !Form1->MediaPlayer2->isOpen());
    }

    void levelChoosesTheTuneAndBackClosesBoth()
    {
        Form2->CheckBox1->setChecked(true);
        chooseSettings(false, false, QStringLiteral("1"));
        Form2->Button2Click();
        QVERIFY(Form1->MediaPlayer1->isOpen() && Form1->MediaPlayer1->isPlaying());
        QVERIFY(!Form1->MediaPlayer2->isOpen());
        Form1->Image4Click();
        QVERIFY(!Form1->MediaPlayer1->isOpen() && !Form1->MediaPlayer2->isOpen());

        chooseSettings(true, false, QStringLiteral("1"));
        Form2->Button2Click();
        QVERIFY(!Form1->MediaPlayer1->isOpen());
        QVERIFY(Form1->MediaPlayer2->isOpen() && Form1->MediaPlayer2->isPlaying());
        Form1->Image4Click();
        QVERIFY(!Form1->MediaPlayer2->isOpen());
    }

    void exitClosesTheEasyTuneOnly()
    {
        // Exit asks the program to end; outside an event loop that only closes and hides.
        Form2->CheckBox1->setChecked(true);
        chooseSettings(true, false, QStringLiteral("1"));
        Form2->Button2Click();
        Form1->Button1Click();
        QVERIFY(!Form1->MediaPlayer1->isOpen());
        QVERIFY(Form1->MediaPlayer2->isOpen()); // closed when the program ends
        QVERIFY(!Form1->isVisible());
        Form1->MediaPlayer2->close();
        Form2->CheckBox1->setChecked(false);
    }

    void starFieldSprinklesWhiteAndGreyPixels()
    {
        switchScreen(Form2, Form1);
        const QImage clean = surface(*Form1).copy();
        drawStarField(*Form1);
        const QImage starry = surface(*Form1).copy();
        const auto white = changedTo(clean, starry, qRgb(0xFF, 0xFF, 0xFF));
        const auto grey = changedTo(clean, starry, qRgb(0x80, 0x80, 0x80));
        // A star may land on another or on a pixel of its own colour.
        QVERIFY2(white.size() <= 130 && white.size() >= 120, qPrintable(QString::number(white.size())));
        QVERIFY2(grey.size() <= 130 && grey.size() >= 120, qPrintable(QString::number(grey.size())));
        int outside = 0;
        for (int y = 0; y < starry.height(); ++y) {
            for (int x = 0; x < starry.width(); ++x) {
                const QRgb p = starry.pixel(x, y);
                outside += p != clean.pixel(x, y) && p != qRgb(0xFF, 0xFF, 0xFF) && p != qRgb(0x80, 0x80, 0x80);
            }
        }
        QCOMPARE(outside, 0);

        // A repaint of an area wipes the stars there.
        Form1->invalidate({0, 0, Form1->clientWidth(), Form1->clientHeight()});
        QCOMPARE(surface(*Form1), clean);
    }

    void everyVisitDrawsANewPattern()
    {
        QList<QSet<QPair<int, int>>> patterns;
        for (int visit = 0; visit < 2; ++visit) {
            QTest::qWait(3); // the generator is reseeded from the time of day
            switchScreen(Form2, Form1);
            const QImage clean = surface(*Form1).copy();
            Form1->Image4Click();
            Form2->Button2Click();
            patterns << changedTo(clean, surface(*Form1), qRgb(0xFF, 0xFF, 0xFF));
            Form1->Image4Click();
        }
        QVERIFY(patterns[0].size() > 100 && patterns[1].size() > 100);
        QVERIFY(patterns[0] != patterns[1]);
    }

    void returningDuringRoundDrawsStarsToo()
    {
        chooseSettings(true, true, QStringLiteral("1"));
        int starsAfterReturn = -1;
        after(60, [] { Form1->Image4Click(); });
        after(150, [&] {
            Form1->invalidate({0, 0, Form1->clientWidth(), Form1->clientHeight()});
            const QImage clean = surface(*Form1).copy();
            Form1->hideScreen();
            Form2->showScreen();
            Form2->Button2Click();
            starsAfterReturn = changedTo(clean, surface(*Form1), qRgb(0xFF, 0xFF, 0xFF)).size();
        });
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QVERIFY2(starsAfterReturn > 100, qPrintable(QString::number(starsAfterReturn)));
    }
};

QTEST_MAIN(TstGameScreen)
#include "tst_gamescreen.moc"
