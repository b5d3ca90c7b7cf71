// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game screen's music and star field, with the real tunes and no sound device.

#include "nullsink.h"
#include "screenfixture.h"

#include "game/starfield.h"

#include "platform/label.h"
#include "platform/mediaplayer.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/audio/fluidsynth/soundfont.h"
#include "platform/shape.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

#include <utility>
#include <vector>

namespace {

// Pixels of `after` that differ from `before` and have the given colour.
QSet<QPair<int, int>> changedTo(const QImage &before, const QImage &after, QRgb colour)
{
    // A set holds each place once, so two stars of one colour on the same pixel count as one. Both
    // images must have the same size, because each pixel is read at the same place in both.
    QSet<QPair<int, int>> pixels;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == colour && before.pixel(x, y) != colour)
                pixels.insert({x, y});
        }
    }
    return pixels;
}

// Does nothing when the game screen is already hidden, so a test may go back by itself and
// cleanup() can still call this.
void backToMenu()
{
    if (Form1->isVisible())
        Form1->Image4Click();
}

} // namespace

class TstGameScreen : public QObject {
    Q_OBJECT

    TestMusic m_music;

    // The working folder for the whole run, holding copies of the two tunes. It is deleted
    // together with the test object, so it lasts as long as a screen may open them.
    QTemporaryDir m_workDir;

    // Only the music needs one; the other tests run without.
    static void requireSoundFont()
    {
        if (platform::SoundFont::findInstalled().empty())
            QSKIP("no General MIDI SoundFont installed");
    }

private slots:
    void initTestCase()
    {
        // The tunes are opened by their relative names from the working folder.
        for (const char *tune : {"7.mid", "12.mid"})
            QVERIFY(QFile::copy(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + QLatin1String(tune),
                                m_workDir.filePath(QLatin1String(tune))));
        // Comes after the copying and before the screens are made, so the relative names lead to
        // the copies from the start.
        QDir::setCurrent(m_workDir.path());
        // The screens get their players from m_music, whose watch() then tells which tune is open
        // or playing.
        setUpScreens({m_music.factory()});
    }

    // Runs after each test and each data row, failed ones too, so the next one starts with the
    // game screen hidden.
    void cleanup() { backToMenu(); }

    // Where every control of the game screen sits at start, as the design's table gives it.
    void controlsSitWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("attacking ship") << "Image1" << QRect(0, 0, 298, 220);
        QTest::newRow("defending ship") << "Image2" << QRect(504, 0, 293, 188);
        QTest::newRow("planet") << "Image3" << QRect(520, 320, 275, 259);
        QTest::newRow("ball") << "Shape1" << QRect(280, 224, 17, 17);
        QTest::newRow("Back") << "SpeedButton1" << QRect(32, 515, 196, 24);
        QTest::newRow("Start") << "SpeedButton2" << QRect(32, 488, 196, 24);
        QTest::newRow("Exit") << "SpeedButton3" << QRect(32, 544, 196, 24);
        QTest::newRow("counter") << "Label1" << QRect(728, 152, 6, 15);
        QTest::newRow("input box") << "Edit1" << QRect(304, 544, 193, 30);
        QTest::newRow("letter box") << "Edit2" << QRect(375, 72, 49, 33);
    }

    void controlsSitWhereTheyBelong()
    {
        QFETCH(QString, control);
        QFETCH(QRect, bounds);
        // Looked up by the name in the row. A name that is not a key here would give an empty
        // rectangle, which matches no row, so a misspelt one fails.
        const QMap<QString, QRect> actual = {
            {"Image1", platform::qt::toQRect(Form1->Image1->geometry())},
            {"Image2", platform::qt::toQRect(Form1->Image2->geometry())},
            {"Image3", platform::qt::toQRect(Form1->Image3->geometry())},
            {"Shape1", platform::qt::toQRect(Form1->Shape1->geometry())},
            {"SpeedButton1", platform::qt::toQRect(Form1->SpeedButton1->geometry())},
            {"SpeedButton2", platform::qt::toQRect(Form1->SpeedButton2->geometry())},
            {"SpeedButton3", platform::qt::toQRect(Form1->SpeedButton3->geometry())},
            {"Label1", platform::qt::toQRect(Form1->Label1->geometry())},
            {"Edit1", platform::qt::toQRect(Form1->Edit1->geometry())},
            {"Edit2", platform::qt::toQRect(Form1->Edit2->geometry())},
        };
        if (control == "Label1") // sized to its text "0": only roughly 6 × 15
            QCOMPARE(actual[control].topLeft(), bounds.topLeft());
        else
            QCOMPARE(actual[control], bounds);
    }

    // Has to stay ahead of the tests that open the screen or play a round: Qt Test runs the slots
    // in the order they are declared, and these values are those of an untouched screen.
    void startState()
    {
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form1->Shape1->isVisible());
        QVERIFY(Form1->Shape1->brushColour() == expected::ball);
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("0"));
        QVERIFY(Form1->SpeedButton2->isVisible());
        QVERIFY(Form1->Edit2->isReadOnly() && !Form1->Edit1->isReadOnly());
        QVERIFY(w(Form1->Edit1)->focusPolicy() != Qt::NoFocus);
        // The input box can take the focus and the three buttons cannot, so clicking a button does
        // not take the typing away from the box.
        for (const platform::Control *button : {static_cast<platform::Control *>(Form1->SpeedButton1.get()),
                                                static_cast<platform::Control *>(Form1->SpeedButton2.get()),
                                                static_cast<platform::Control *>(Form1->SpeedButton3.get())})
            QVERIFY(!platform::controls::describe(*button).state.focusable);
    }

    // The input box has the classic sunken edge in fixed greys, focused or not, and nothing
    // of a theme's focus colour; the letter box has no border at all.
    void inputBoxHasASunkenEdge()
    {
        click(Form2->SpeedButton1);
        QVERIFY(Form1->isVisible());
        QWidget *input = w(Form1->Edit1);
        window(*Form1)->activateWindow();
        // A widget has the focus only while its window is active, so the first picture has to wait
        // for both.
        QVERIFY(QTest::qWaitForWindowActive(window(*Form1)));
        QTRY_VERIFY(input->hasFocus());
        const QImage focused = input->grab().toImage();
        input->clearFocus();
        const QImage unfocused = input->grab().toImage();
        const QRgb shadow = qRgb(0x80, 0x80, 0x80), highlight = qRgb(0xFF, 0xFF, 0xFF);
        const QRgb darkShadow = qRgb(0x40, 0x40, 0x40), light = qRgb(0xD4, 0xD0, 0xC8);
        for (const QImage &image : {focused, unfocused}) {
            // The last column and row, not the size: a box of 193 × 30 gives 192 and 29.
            const int right = image.width() - 1, bottom = image.height() - 1;
            QCOMPARE(QSize(right + 1, bottom + 1), QSize(193, 30));
            // The edge is two pixels thick, so the top is rows 0 and 1 and the bottom rows 28 and
            // 29. The samples keep two pixels away from either end, because the sides' colours
            // meet these in the corners. Row 2 must already be the black inside, which shows that
            // the edge is no thicker.
            for (int x = 2; x < right - 1; x += 5) {
                QCOMPARE(image.pixel(x, 0), shadow);
                QCOMPARE(image.pixel(x, 1), darkShadow);
                QCOMPARE(image.pixel(x, bottom - 1), light);
                QCOMPARE(image.pixel(x, bottom), highlight);
                QCOMPARE(image.pixel(x, 2), qRgb(0, 0, 0));
            }
            // The same for the sides: columns 0 and 1 on the left, 191 and 192 on the right, and
            // black from column 2.
            for (int y = 2; y < bottom - 1; y += 3) {
                QCOMPARE(image.pixel(0, y), shadow);
                QCOMPARE(image.pixel(1, y), darkShadow);
                QCOMPARE(image.pixel(right - 1, y), light);
                QCOMPARE(image.pixel(right, y), highlight);
                QCOMPARE(image.pixel(2, y), qRgb(0, 0, 0));
            }
            for (int y = 0; y <= bottom; ++y) {
                for (int x = 0; x <= right; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Blue may exceed the larger of red and green by 8 at most. The edge's light
                    // grey passes, with 200 against 212 + 8; a focus blue of (0, 120, 215) would
                    // fail, with 215 against 120 + 8.
                    QVERIFY2(c.blue() <= std::max(c.red(), c.green()) + 8,
                             qPrintable(QStringLiteral("bluish at %1,%2").arg(x).arg(y)));
                }
            }
        }
        QVERIFY(Form1->Edit1->hasFrame());
        QVERIFY(!Form1->Edit2->hasFrame());
        const QImage letterBox = w(Form1->Edit2)->grab().toImage();
        // Only the top and bottom rows are read: black over the whole width means that no line is
        // drawn there.
        for (int x = 0; x < letterBox.width(); ++x) {
            QCOMPARE(letterBox.pixel(x, 0), qRgb(0, 0, 0));
            QCOMPARE(letterBox.pixel(x, letterBox.height() - 1), qRgb(0, 0, 0));
        }
        // Gives back the focus that clearFocus() took away for the second picture.
        input->setFocus();
    }

    void musicOffLeavesPlayersClosed()
    {
        requireSoundFont();
        Form2->CheckBox1->setChecked(false);
        Form2->Button2Click();
        QVERIFY(Form1->isVisible());
        // With the box unchecked, neither entering the screen nor leaving it may open a player.
        QVERIFY(!m_music.watch().isOpen("7.mid") && !m_music.watch().isOpen("12.mid"));
        Form1->Image4Click();
        QVERIFY(!m_music.watch().isOpen("7.mid") && !m_music.watch().isOpen("12.mid"));
    }

    // The first argument of chooseSettings() picks the tune: false plays 7.mid and true plays
    // 12.mid. The tune starts on entering the screen, so the settings and the check box have to be
    // set before Button2Click(). The second visit also shows that the tune of the first does not
    // come back.
    void levelChoosesTheTuneAndBackClosesBoth()
    {
        requireSoundFont();
        Form2->CheckBox1->setChecked(true);
        chooseSettings(false, false, QStringLiteral("1"));
        Form2->Button2Click();
        QVERIFY(m_music.watch().isOpen("7.mid") && m_music.watch().isPlaying("7.mid"));
        QVERIFY(!m_music.watch().isOpen("12.mid"));
        Form1->Image4Click();
        QVERIFY(!m_music.watch().isOpen("7.mid") && !m_music.watch().isOpen("12.mid"));

        chooseSettings(true, false, QStringLiteral("1"));
        Form2->Button2Click();
        QVERIFY(!m_music.watch().isOpen("7.mid"));
        QVERIFY(m_music.watch().isOpen("12.mid") && m_music.watch().isPlaying("12.mid"));
        Form1->Image4Click();
        QVERIFY(!m_music.watch().isOpen("12.mid"));
    }

    void exitClosesTheEasyTuneOnly()
    {
        requireSoundFont();
        // Exit asks the program to end; outside an event loop that only closes and hides.
        Form2->CheckBox1->setChecked(true);
        // Picks 12.mid, the tune that Exit leaves open, so the checks below can tell Exit from
        // Back, which closes both.
        chooseSettings(true, false, QStringLiteral("1"));
        Form2->Button2Click();
        Form1->Button1Click();
        QVERIFY(!m_music.watch().isOpen("7.mid"));
        QVERIFY(m_music.watch().isOpen("12.mid")); // closed when the program ends
        QVERIFY(!Form1->isVisible());
        // Closed by hand, since Exit left it open, and the music is switched off so that the later
        // tests open no tune.
        Form1->MediaPlayer2->close();
        Form2->CheckBox1->setChecked(false);
    }

    void starFieldSprinklesWhiteAndGreyPixels()
    {
        switchScreen(Form2, Form1);
        // A copy, because the stars are drawn straight onto this surface and the comparison needs
        // the pixels from before.
        const QImage clean = surface(*Form1).copy();
        drawStarField(*Form1);
        const QImage starry = surface(*Form1).copy();
        const auto white = changedTo(clean, starry, qRgb(0xFF, 0xFF, 0xFF));
        const auto grey = changedTo(clean, starry, qRgb(0x80, 0x80, 0x80));
        // A star may land on another or on a pixel of its own colour.
        QVERIFY2(white.size() <= 130 && white.size() >= 120, qPrintable(QString::number(white.size())));
        // Each colour has 130 stars of one pixel, so more than 130 changed pixels cannot occur.
        // Every star that lands on an earlier one takes one away, and ten are allowed for that.
        QVERIFY2(grey.size() <= 130 && grey.size() >= 120, qPrintable(QString::number(grey.size())));
        int outside = 0;
        for (int y = 0; y < starry.height(); ++y) {
            for (int x = 0; x < starry.width(); ++x) {
                const QRgb p = starry.pixel(x, y);
                // Adds 1 for each pixel that changed to neither of the two star colours.
                outside += p != clean.pixel(x, y) && p != qRgb(0xFF, 0xFF, 0xFF) && p != qRgb(0x80, 0x80, 0x80);
            }
        }
        QCOMPARE(outside, 0);

        // A repaint of an area wipes the stars there.
        Form1->invalidate({0, 0, Form1->clientWidth(), Form1->clientHeight()});
        // Equal in every pixel: the stars are no part of what the screen repaints, so they are
        // gone until they are drawn again.
        QCOMPARE(surface(*Form1), clean);
    }

    void everyVisitDrawsANewPattern()
    {
        QList<QSet<QPair<int, int>>> patterns;
        for (int visit = 0; visit < 2; ++visit) {
            QTest::qWait(3); // the generator is reseeded from the time of day
            switchScreen(Form2, Form1);
            // switchScreen() shows the screen without stars, which gives the picture to compare
            // with; the stars come with Button2Click() below.
            const QImage clean = surface(*Form1).copy();
            Form1->Image4Click();
            Form2->Button2Click();
            patterns << changedTo(clean, surface(*Form1), qRgb(0xFF, 0xFF, 0xFF));
            Form1->Image4Click();
        }
        // Both visits must show a real star field, or an empty set beside a full one would pass as
        // a new pattern.
        QVERIFY(patterns[0].size() > 100 && patterns[1].size() > 100);
        QVERIFY(patterns[0] != patterns[1]);
    }

    // The pattern comes from a generator reseeded from the time of day just before it, whatever
    // was drawn from it earlier: reseeded by hand in the same millisecond, the generator gives
    // the same stars, each white one then each grey one at x then y.
    void patternDependsOnlyOnTheTimeOfDay()
    {
        switchScreen(Form2, Form1);
        const platform::Rect all{0, 0, Form1->clientWidth(), Form1->clientHeight()};
        Form1->invalidate(all);
        const QImage clean = surface(*Form1).copy();
        bool sameMillisecond = false;
        // The comparison holds only if both reseedings fall in the same millisecond, which a busy
        // machine may miss, so it is tried up to 200 times and ends with the first attempt that
        // fits.
        for (int attempt = 0; attempt < 200 && !sameMillisecond; ++attempt) {
            std::vector<std::pair<QPoint, QRgb>> stars;
            const int before = QTime::currentTime().msecsSinceStartOfDay();
            // Moves the generator on before the drawing. If drawStarField() did not reseed it, its
            // stars would now differ from the expected ones.
            platform::random(1000);
            drawStarField(*Form1);
            platform::randomize();
            for (int star = 0; star < 130; ++star) {
                for (const QRgb colour : {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0x80)}) {
                    // Drawn in two statements, x first: as arguments of one call their order would
                    // be left to the compiler, and the numbers would no longer match star for
                    // star.
                    const int x = platform::random(Form1->clientWidth());
                    const int y = platform::random(Form1->clientHeight());
                    stars.push_back({QPoint(x, y), colour});
                }
            }
            // Read after the last reseeding, so an equal time means that both saw the same
            // millisecond.
            sameMillisecond = QTime::currentTime().msecsSinceStartOfDay() == before;
            if (sameMillisecond) {
                QImage expected = clean.copy();
                // Set in the order drawn, so where two stars meet, the later one shows, as on the
                // screen.
                for (const auto &[at, colour] : stars)
                    expected.setPixel(at, colour);
                QCOMPARE(surface(*Form1), expected);
            }
            // Wipes this attempt's stars; otherwise the next attempt would draw over them and
            // differ from the clean picture.
            Form1->invalidate(all);
        }
        // Skipped rather than passed, because nothing has been compared.
        if (!sameMillisecond)
            QSKIP("drawing the stars never fitted in one millisecond here");
    }

    void returningDuringRoundDrawsStarsToo()
    {
        chooseSettings(true, true, QStringLiteral("1"));
        // Stays at -1 if the second timer never fires, so the last check fails then too.
        int starsAfterReturn = -1;
        // Both timers are set before the click, because the round runs inside click() and they
        // fire during its waits. The first goes back to the menu at 60 ms; the second enters the
        // game screen again at 150 ms, while the round's call has not yet returned.
        after(60, [] { Form1->Image4Click(); });
        after(150, [&] {
            // Wipes the stars and takes the clean picture first, so only the stars drawn by the
            // new entry are counted.
            Form1->invalidate({0, 0, Form1->clientWidth(), Form1->clientHeight()});
            const QImage clean = surface(*Form1).copy();
            Form1->hideScreen();
            Form2->showScreen();
            Form2->Button2Click();
            starsAfterReturn = changedTo(clean, surface(*Form1), qRgb(0xFF, 0xFF, 0xFF)).size();
        });
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        // The bound is well below the 130 white stars, which leaves room for those that fall on
        // one another.
        QVERIFY2(starsAfterReturn > 100, qPrintable(QString::number(starsAfterReturn)));
    }
};

QTEST_MAIN(TstGameScreen)
#include "tst_gamescreen.moc"
