// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The typing round on the real game screen, driven by synthetic keys and clicks.

#include "screenfixture.h"

#include "platform/label.h"
#include "platform/picture.h"
#include "platform/core/pictures.h"
#include "platform/shape.h"

namespace {

// Starts a round from the game screen and returns when it has ended.
void playRound()
{
    switchScreen(Form2, Form1);
    click(Form1->SpeedButton2);
}

// Points of the line from start to end, one per step along its longer axis, over the defending ship.
QList<QPoint> lineOverShip(QPoint start, QPoint end)
{
    QList<QPoint> points;
    for (const QPoint &p : linePoints(start, end)) {
        if (p.x() >= 505 && p.y() < 187)
            points << p;
    }
    return points;
}

// The line's own rasterization may differ from ours by a pixel.
bool blackNear(const QImage &surface, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (surface.pixel(p + QPoint(dx, dy)) == qRgb(0, 0, 0))
                return true;
        }
    }
    return false;
}

constexpr QRgb laserRgb = qRgb(expected::laser.r, expected::laser.g, expected::laser.b);

bool laserNear(const QImage &surface, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (surface.pixel(p + QPoint(dx, dy)) == laserRgb)
                return true;
        }
    }
    return false;
}

int laserCount(const QImage &surface)
{
    int count = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x)
            count += surface.pixel(x, y) == laserRgb;
    }
    return count;
}

QPoint gun(int i) { return {expected::guns[i].x, expected::guns[i].y}; }

const QSize ballSize(expected::ballSize, expected::ballSize);

// Runs the program's own event loop, as its entry does, until the program is asked to end;
// gives its exit status, or -1 when nothing ended it within timeoutMs.
int runProgramLoop(int timeoutMs)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    limit.start(timeoutMs);
    return QApplication::exec();
}

} // namespace

class TstRound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpScreens(); }
    void init() { chooseSettings(true, true, QStringLiteral("1")); }

    void lowerCaseLetterHits()
    {
        Ticker player(3, [] {
            if (!qs(shownLetter()).isEmpty() && qs(Form1->Edit1->text()).isEmpty())
                typeText(Form1->Edit1, qs(shownLetter()).toLower());
        });
        Form1->Edit2->clear();
        playRound();
        QCOMPARE(qs(Form1->Edit1->text()), qs(shownLetter()));
        QVERIFY(!Form1->Shape1->isVisible());
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("1"));
        QVERIFY(Form1->SpeedButton2->isVisible());
    }

    void wrongLetterIsClearedAndRightOneHitsLater()
    {
        bool wrongTyped = false;
        bool wrongCleared = false;
        Ticker player(4, [&] {
            const QString letter = qs(shownLetter());
            if (letter.isEmpty())
                return;
            if (!wrongTyped) {
                typeText(Form1->Edit1, letter == QStringLiteral("A") ? QStringLiteral("b") : QStringLiteral("a"));
                wrongTyped = true;
            } else if (qs(Form1->Edit1->text()).isEmpty()) {
                wrongCleared = true;
                typeText(Form1->Edit1, letter.toLower());
            }
        });
        Form1->Edit2->clear();
        playRound();
        QVERIFY(wrongCleared);
        QVERIFY(!Form1->Shape1->isVisible()); // a hit, not a miss
    }

    void twoLettersInOneStepNeverMatch()
    {
        // Every key arrives with a second one in the same step: the round must miss.
        Ticker player(2, [] {
            if (!qs(shownLetter()).isEmpty() && qs(Form1->Edit1->text()).isEmpty())
                typeText(Form1->Edit1, qs(shownLetter()) + qs(shownLetter()));
        });
        Form1->Edit2->clear();
        playRound();
        QVERIFY(isMissDisk());
    }

    void missEndsRoundAtOnce()
    {
        chooseSettings(true, true, QStringLiteral("5"));
        playRound();
        QVERIFY(isMissDisk());
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("1"));
        QVERIFY(Form1->SpeedButton2->isVisible());
        QVERIFY(!qs(shownLetter()).isEmpty());
    }

    void nextStartAfterMissShrinksBall()
    {
        chooseSettings(true, true, QStringLiteral("1"));
        playRound(); // a miss
        QVERIFY(isMissDisk());
        // The ball is shrunk, red and on its path at the first look during the round (a loaded
        // machine may look first a step or two in).
        QRect firstSeen;
        platform::Colour firstColour;
        Ticker watcher(1, [&] {
            if (firstSeen.isNull() && !Form1->SpeedButton2->isVisible()) {
                firstSeen = platform::qt::toQRect(Form1->Shape1->geometry());
                firstColour = Form1->Shape1->brushColour();
            }
        });
        playRound();
        QCOMPARE(firstSeen.size(), ballSize);
        QVERIFY2(ballStepAt({firstSeen.left(), firstSeen.top()}) >= 0,
                 qPrintable(QString("at %1,%2").arg(firstSeen.left()).arg(firstSeen.top())));
        QVERIFY(firstColour == expected::ball);
        QVERIFY(isMissDisk()); // missed again
    }

    // Every step of a letter, in order, on the ball's path (expected.h), the ball at its size
    // and colour, the Start button hidden throughout.
    void ballFollowsItsPathWithStartHidden()
    {
        std::vector<platform::Point> path;
        bool startShownDuringPlay = false;
        bool ballWrong = false;
        Ticker watcher(1, [&] {
            if (!Form1->Shape1->isVisible() || Form1->Shape1->width() != expected::ballSize)
                return;
            startShownDuringPlay |= Form1->SpeedButton2->isVisible();
            ballWrong |= platform::qt::toQRect(Form1->Shape1->geometry()).size() != ballSize
                         || Form1->Shape1->brushColour() != expected::ball;
            const platform::Point at{Form1->Shape1->left(), Form1->Shape1->top()};
            if (path.empty() || !(path.back() == at))
                path.push_back(at);
        });
        playRound(); // nothing is typed: a miss after the last step
        QVERIFY(!startShownDuringPlay);
        QVERIFY(!ballWrong);
        const std::string pathFault = ballPathFault(path);
        QVERIFY2(pathFault.empty(), pathFault.c_str());
        QVERIFY(isMissDisk());
        QVERIFY(Form1->SpeedButton2->isVisible());
    }

    void countThatIsNoPositiveNumberDoesNothing_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("decimal separator") << "1,5";
        QTest::newRow("empty") << "";
    }

    void countThatIsNoPositiveNumberDoesNothing()
    {
        QFETCH(QString, count);
        Form1->Shape1->setGeometry(expected::missDisk);
        Form1->Shape1->setBrushColour(expected::black);
        Form1->Shape1->show();
        Form1->Label1->setText("7");
        Form1->Edit2->setText("Q");
        chooseSettings(true, true, count);
        playRound();
        QVERIFY(isMissDisk());
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("7"));
        QCOMPARE(qs(shownLetter()), QStringLiteral("Q"));
        QVERIFY(Form1->SpeedButton2->isVisible());
    }

    void lettersStayInTheirSet_data()
    {
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("latin") << true << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
        QTest::newRow("cyrillic") << false << QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    }

    void lettersStayInTheirSet()
    {
        QFETCH(bool, latin);
        QFETCH(QString, allowed);
        // Enough letters that a set one letter too wide or too narrow shows.
        const int letters = 250;
        chooseSettings(true, latin, QString::number(letters));
        QStringList asked;
        QStringList counters;
        Ticker player(2, [&] {
            const QString letter = qs(shownLetter());
            if (letter.isEmpty() || !qs(Form1->Edit1->text()).isEmpty() || !Form1->Shape1->isVisible())
                return;
            if (asked.size() < qs(Form1->Label1->text()).toInt()) {
                asked << letter;
                counters << qs(Form1->Label1->text());
            }
            typeText(Form1->Edit1, letter.toLower());
        });
        Form1->Edit2->clear();
        playRound();
        QCOMPARE(asked.size(), letters);
        for (const QString &letter : asked)
            QVERIFY2(letter.size() == 1 && allowed.contains(letter), qPrintable(letter));
        QVERIFY(asked.contains(allowed.first(1)));
        QVERIFY(asked.contains(allowed.last(1)));
        for (int i = 0; i < letters; ++i)
            QCOMPARE(counters[i], QString::number(i + 1));
        QCOMPARE(qs(Form1->Label1->text()), QString::number(letters));
        QVERIFY(!Form1->Shape1->isVisible());
    }

    // Two dashed lines in the laser's colour, from each gun to a point inside the ball, then
    // painted out as unbroken black lines.
    void laserIsShownThenPaintedOutBlack()
    {
        QImage shot;
        QPoint ballAtHit;
        Ticker player(1, [&] {
            if (!qs(shownLetter()).isEmpty() && qs(Form1->Edit1->text()).isEmpty() && Form1->Shape1->isVisible())
                typeText(Form1->Edit1, qs(shownLetter()));
            if (shot.isNull() && laserNear(surface(*Form1), gun(0))) {
                shot = surface(*Form1).copy();
                ballAtHit = platform::qt::toQRect(Form1->Shape1->geometry()).topLeft();
            }
        });
        Form1->Edit2->clear();
        playRound();
        QVERIFY(!shot.isNull());
        const QImage paintedOut = surface(*Form1).copy();
        Form1->invalidate(platform::Rect{0, 0, Form1->clientWidth(), Form1->clientHeight()});
        const QImage clean = surface(*Form1).copy();

        const QList<QPair<QPoint, QPoint>> lines
            = {{gun(0), ballAtHit + QPoint(expected::intoBall[0], expected::intoBall[0])},
               {gun(1), ballAtHit + QPoint(expected::intoBall[1], expected::intoBall[1])}};
        int length = 0;
        for (const auto &[from, to] : lines) {
            QVERIFY(laserNear(shot, from));
            length += std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) + 1;
        }
        // Dashes cover about two thirds of both lines: not one line, not solid lines.
        const double covered = double(laserCount(shot) - laserCount(clean)) / length;
        QVERIFY2(covered > 0.5 && covered < 0.85, qPrintable(QString::number(covered)));

        // After the paint-out none of the laser is left and unbroken black lines cross the ship.
        QCOMPARE(laserCount(paintedOut), laserCount(clean));
        for (const auto &[from, to] : lines) {
            const QList<QPoint> points = lineOverShip(from, to);
            QVERIFY(points.size() > 5);
            for (const QPoint &p : points)
                QVERIFY2(blackNear(paintedOut, p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        // Repainting the ship's area wipes them.
        const platform::PixelImage &ship = platform::builtInPicture("game_defender.jpg");
        for (const auto &[from, to] : lines) {
            for (const QPoint &p : lineOverShip(from, to))
                QCOMPARE(clean.pixel(p), ship.pixel(p.x() - 504, p.y()));
        }
    }

    void tabMovesBetweenInputAndLetterBoxAndIsRemembered()
    {
        switchScreen(Form2, Form1);
        window(*Form1)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form1)));
        QTRY_COMPARE(QApplication::focusWidget(), w(Form1->Edit1));
        QTest::keyClick(w(Form1->Edit1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w(Form1->Edit2));
        const QString letter = qs(Form1->Edit2->text());
        typeText(Form1->Edit2, QStringLiteral("q"));
        QCOMPARE(qs(Form1->Edit2->text()), letter); // read-only
        QTest::keyClick(w(Form1->Edit2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w(Form1->Edit1));

        // A focus left in the letter box is still there the next time.
        QTest::keyClick(w(Form1->Edit1), Qt::Key_Tab);
        Form1->Image4Click();
        Form2->Button2Click();
        window(*Form1)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form1)));
        QTRY_COMPARE(QApplication::focusWidget(), w(Form1->Edit2));
        QTest::keyClick(w(Form1->Edit2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w(Form1->Edit1));
        switchScreen(Form1, Form2);
    }

    void backDuringRoundLetsItRunOnInvisibly()
    {
        chooseSettings(true, true, QStringLiteral("3"));
        bool menuVisibleDuringRound = false;
        after(100, [&] {
            click(Form1->SpeedButton1);
            menuVisibleDuringRound = Form2->isVisible() && !Form1->isVisible() && !Form1->Shape1->isVisible();
        });
        playRound();
        QVERIFY(menuVisibleDuringRound);
        // Nothing could be typed on the hidden screen; the ball stays hidden until the next letter.
        QCOMPARE(platform::qt::toQRect(Form1->Shape1->geometry()), platform::qt::toQRect(expected::missDisk));
        QVERIFY(!Form1->Shape1->isVisible());
        QVERIFY(!Form1->isVisible());
        QVERIFY(Form2->isVisible());
    }

    void returningDuringRoundLetsItBePlayedOn()
    {
        chooseSettings(true, true, QStringLiteral("2"));
        bool returned = false;
        after(60, [] { click(Form1->SpeedButton1); });
        after(200, [&] {
            click(Form2->SpeedButton1);
            returned = true;
        });
        Ticker player(3, [&] {
            if (returned && Form1->isVisible() && qs(Form1->Edit1->text()).isEmpty())
                typeText(Form1->Edit1, qs(shownLetter()));
        });
        playRound();
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->Shape1->isVisible());
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("2"));
    }

    void exitOnMenuDuringRoundEndsProgramWhenRoundEnds()
    {
        chooseSettings(true, true, QStringLiteral("3"));
        bool menuWorkedAfterExit = false;
        after(0, [] { playRound(); });
        after(80, [] { click(Form1->SpeedButton1); });
        after(160, [] { click(Form2->SpeedButton2); });
        after(300, [&] {
            click(Form2->RadioButton2);
            menuWorkedAfterExit = Form2->isVisible() && Form2->RadioButton2->isChecked() && !Form1->isVisible();
        });
        QCOMPARE(runProgramLoop(20000), 0); // the program ends
        QVERIFY(menuWorkedAfterExit);
        // The round ran to its own end: the letter in play could not be typed.
        QCOMPARE(platform::qt::toQRect(Form1->Shape1->geometry()), platform::qt::toQRect(expected::missDisk));
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("1"));
        QVERIFY(Form2->isVisible()); // closing the main screen does not hide it
    }

    // The window system's close request (Alt+F4) ends the program from every screen,
    // from the game screen once a running round has run out; no screen is left hidden
    // with the program still running.
    void windowCloseRequestEndsProgram_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("duringRound");
        QTest::newRow("menu") << "menu" << false;
        QTest::newRow("game") << "game" << false;
        QTest::newRow("game during a round") << "game" << true;
        QTest::newRow("tutorial") << "tutorial" << false;
    }

    void windowCloseRequestEndsProgram()
    {
        QFETCH(QString, screen);
        QFETCH(bool, duringRound);
        platform::Screen *target = screen == "game"       ? static_cast<platform::Screen *>(Form1)
                                   : screen == "tutorial" ? static_cast<platform::Screen *>(Form3)
                                                          : Form2;
        chooseSettings(true, true, QStringLiteral("3"));
        if (target != Form2)
            switchScreen(Form2, target);
        Form1->Label1->setText("0");
        bool roundRunning = false;
        bool closedDuringRound = false;
        if (duringRound) {
            after(0, [&] {
                roundRunning = true;
                click(Form1->SpeedButton2);
                roundRunning = false;
            });
        }
        after(duringRound ? 100 : 0, [&] {
            closedDuringRound = roundRunning;
            platform::qt::nativeWidget(*target)->close();
        });
        QCOMPARE(runProgramLoop(20000), 0);
        QCOMPARE(closedDuringRound, duringRound);
        QCOMPARE(qs(Form1->Label1->text()), QString::number(duringRound ? 1 : 0)); // the round ran out
        target->hideScreen();
        Form2->showScreen();
    }
};

QTEST_MAIN(TstRound)
#include "tst_round.moc"
