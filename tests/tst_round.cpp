// The typing round on the real game screen, driven by synthetic keys and clicks.

#include "screenfixture.h"

#include "platform/label.h"
#include "platform/picture.h"
#include "platform/shape.h"

#include <QEventLoop>

namespace {

QString shownLetter()
{
    return Form1->Edit2->text();
}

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
    const QPoint delta = end - start;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    for (int i = 0; i <= steps; ++i) {
        const QPoint p(start.x() + delta.x() * i / steps, start.y() + delta.y() * i / steps);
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

bool isMissDisk()
{
    return Form1->Shape1->isVisible() && Form1->Shape1->geometry() == QRect(520, 300, 200, 200)
        && Form1->Shape1->brushColor() == QColor(Qt::black);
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
            if (!shownLetter().isEmpty() && Form1->Edit1->text().isEmpty())
                typeText(Form1->Edit1, shownLetter().toLower());
        });
        Form1->Edit2->clear();
        playRound();
        QCOMPARE(Form1->Edit1->text(), shownLetter());
        QVERIFY(!Form1->Shape1->isVisible());
        QCOMPARE(Form1->Label1->text(), QStringLiteral("1"));
        QVERIFY(Form1->SpeedButton2->isVisible());
    }

    void wrongLetterIsClearedAndRightOneHitsLater()
    {
        bool wrongTyped = false;
        bool wrongCleared = false;
        Ticker player(4, [&] {
            const QString letter = shownLetter();
            if (letter.isEmpty())
                return;
            if (!wrongTyped) {
                typeText(Form1->Edit1, letter == QStringLiteral("A") ? QStringLiteral("b") : QStringLiteral("a"));
                wrongTyped = true;
            } else if (Form1->Edit1->text().isEmpty()) {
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
            if (!shownLetter().isEmpty() && Form1->Edit1->text().isEmpty())
                typeText(Form1->Edit1, shownLetter() + shownLetter());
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
        QCOMPARE(Form1->Label1->text(), QStringLiteral("1"));
        QVERIFY(Form1->SpeedButton2->isVisible());
        QVERIFY(!shownLetter().isEmpty());
    }

    void nextStartAfterMissShrinksBall()
    {
        chooseSettings(true, true, QStringLiteral("1"));
        playRound(); // a miss
        QVERIFY(isMissDisk());
        QRect firstStep;
        Ticker watcher(1, [&] {
            if (firstStep.isNull() && Form1->Shape1->width() == 17)
                firstStep = Form1->Shape1->geometry();
        });
        playRound();
        QCOMPARE(firstStep.size(), QSize(17, 17));
        QCOMPARE(Form1->Shape1->brushColor(), QColor(Qt::black)); // missed again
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
        Form1->Shape1->setGeometry(QRect(520, 300, 200, 200));
        Form1->Shape1->setBrushColor(Qt::black);
        Form1->Shape1->show();
        Form1->Label1->setText(QStringLiteral("7"));
        Form1->Edit2->setText(QStringLiteral("Q"));
        chooseSettings(true, true, count);
        playRound();
        QVERIFY(isMissDisk());
        QCOMPARE(Form1->Label1->text(), QStringLiteral("7"));
        QCOMPARE(shownLetter(), QStringLiteral("Q"));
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
        chooseSettings(true, latin, QStringLiteral("12"));
        QStringList asked;
        QStringList counters;
        Ticker player(2, [&] {
            const QString letter = shownLetter();
            if (letter.isEmpty() || !Form1->Edit1->text().isEmpty() || !Form1->Shape1->isVisible())
                return;
            if (asked.size() < Form1->Label1->text().toInt()) {
                asked << letter;
                counters << Form1->Label1->text();
            }
            typeText(Form1->Edit1, letter.toLower());
        });
        Form1->Edit2->clear();
        playRound();
        QCOMPARE(asked.size(), 12);
        for (const QString &letter : asked)
            QVERIFY2(letter.size() == 1 && allowed.contains(letter), qPrintable(letter));
        QCOMPARE(counters.last(), QStringLiteral("12"));
        QCOMPARE(Form1->Label1->text(), QStringLiteral("12"));
        QVERIFY(!Form1->Shape1->isVisible());
    }

    void laserIsShownThenPaintedOutBlack()
    {
        const QPoint gun(536, 160);
        bool yellowSeen = false;
        bool blackGapSeen = false;
        QPoint ballAtHit;
        Ticker player(1, [&] {
            if (!shownLetter().isEmpty() && Form1->Edit1->text().isEmpty() && Form1->Shape1->isVisible())
                typeText(Form1->Edit1, shownLetter());
            if (yellowSeen)
                return;
            const QImage &surface = Form1->surface();
            if (surface.pixel(gun) == qRgb(255, 255, 0) || surface.pixel(gun - QPoint(1, 0)) == qRgb(255, 255, 0)) {
                yellowSeen = true;
                ballAtHit = Form1->Shape1->geometry().topLeft();
                for (const QPoint &p : lineOverShip(gun, ballAtHit + QPoint(4, 4)))
                    blackGapSeen |= blackNear(surface, p);
            }
        });
        Form1->Edit2->clear();
        playRound();
        QVERIFY(yellowSeen);
        QVERIFY(blackGapSeen);
        // After the paint-out an unbroken black line remains over the ship.
        const QList<QPoint> points = lineOverShip(gun, ballAtHit + QPoint(4, 4));
        QVERIFY(points.size() > 5);
        for (const QPoint &p : points)
            QVERIFY2(blackNear(Form1->surface(), p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Repainting the ship's area wipes it.
        Form1->invalidate(Form1->Image2->geometry());
        const QImage ship = Form1->Image2->image();
        for (const QPoint &p : points)
            QCOMPARE(Form1->surface().pixel(p), ship.pixel(p - QPoint(504, 0)));
    }

    void tabMovesBetweenInputAndLetterBoxAndIsRemembered()
    {
        switchScreen(Form2, Form1);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
        QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
        const QString letter = Form1->Edit2->text();
        typeText(Form1->Edit2, QStringLiteral("q"));
        QCOMPARE(Form1->Edit2->text(), letter); // read-only
        QTest::keyClick(Form1->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);

        // A focus left in the letter box is still there the next time.
        QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
        Form1->Image4Click();
        Form2->Button2Click();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit2);
        QTest::keyClick(Form1->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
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
        QCOMPARE(Form1->Shape1->geometry(), QRect(520, 300, 200, 200));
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
            if (returned && Form1->isVisible() && Form1->Edit1->text().isEmpty())
                typeText(Form1->Edit1, shownLetter());
        });
        playRound();
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->Shape1->isVisible());
        QCOMPARE(Form1->Label1->text(), QStringLiteral("2"));
    }

    void exitOnMenuDuringRoundEndsProgramWhenRoundEnds()
    {
        chooseSettings(true, true, QStringLiteral("3"));
        bool menuWorkedAfterExit = false;
        QEventLoop mainLoop;
        QTimer::singleShot(20000, &mainLoop, [&] { mainLoop.exit(1); });
        after(0, [] { playRound(); });
        after(80, [] { click(Form1->SpeedButton1); });
        after(160, [] { click(Form2->SpeedButton2); });
        after(300, [&] {
            click(Form2->RadioButton2);
            menuWorkedAfterExit = Form2->isVisible() && Form2->RadioButton2->isChecked() && !Form1->isVisible();
        });
        QCOMPARE(mainLoop.exec(), 0); // the program ends
        QVERIFY(menuWorkedAfterExit);
        // The round ran to its own end: the letter in play could not be typed.
        QVERIFY(isMissDisk());
        QCOMPARE(Form1->Label1->text(), QStringLiteral("1"));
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
        platform::Screen *target = screen == "game" ? static_cast<platform::Screen *>(Form1)
            : screen == "tutorial"                 ? static_cast<platform::Screen *>(Form3)
                                                   : Form2;
        chooseSettings(true, true, QStringLiteral("3"));
        if (target != Form2)
            switchScreen(Form2, target);
        Form1->Label1->setText(QStringLiteral("0"));
        bool roundRunning = false;
        bool closedDuringRound = false;
        QEventLoop mainLoop;
        QTimer::singleShot(20000, &mainLoop, [&] { mainLoop.exit(1); });
        if (duringRound) {
            after(0, [&] {
                roundRunning = true;
                click(Form1->SpeedButton2);
                roundRunning = false;
            });
        }
        after(duringRound ? 100 : 0, [&] {
            closedDuringRound = roundRunning;
            target->close();
        });
        QCOMPARE(mainLoop.exec(), 0);
        QCOMPARE(closedDuringRound, duringRound);
        QCOMPARE(Form1->Label1->text(), QStringLiteral(duringRound ? "1" : "0")); // the round ran out
        target->hide();
        Form2->showScreen();
    }
};

QTEST_MAIN(TstRound)
#include "tst_round.moc"
