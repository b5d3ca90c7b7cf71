// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The count field's rules every backend follows, driven directly with a hand-set clock.

#include "platform/core/spinmodel.h"

#include <QtTest>

using namespace platform;

namespace {

// Checks which typed text the field lets in, what a step makes of a text, how its colours are
// shaded, and when a held arrow repeats. The first three are free functions called with a row's or
// a literal's values. The repeat tests give a spin::Repeat this clock, press, move the time by
// hand and then ask fire() for the step due and msToNext() for the wait. Time moves only through
// advanceMs(), so nothing sleeps and the limits are met exactly. The clock is declared before the
// Repeat that reads it, and so outlives it.
class FakeClock final : public Clock {
public:
    int64_t nanoseconds() const override { return now; }
    // Drops the fraction of a millisecond and wraps at 32 bits.
    uint32_t milliseconds() const override { return uint32_t(now / 1000000); }
    // Takes a fraction, so 399.5 becomes 399500000 ns and a test can stop just short of a limit.
    void advanceMs(double ms) { now += int64_t(ms * 1e6); }
    // Not zero, so a repeat measured from the clock's origin instead of the press would come too
    // early and fail.
    int64_t now = 123456789;
};

} // namespace

class TstSpinModel : public QObject {
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        // Given by the row rather than taken from a locale, and it may be longer than one
        // character.
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("letIn");

        QTest::newRow("digits") << "0189"
                                << "," << true;
        QTest::newRow("signs") << "+-"
                               << "," << true;
        QTest::newRow("separator") << ","
                                   << "," << true;
        QTest::newRow("digits around a separator") << "1,5"
                                                   << "," << true;
        // The separator counts only as a whole: 1, then ^^, then 5. The next row has half of it
        // and is refused.
        QTest::newRow("two-character separator") << "1^^5"
                                                 << "^^" << true;
        QTest::newRow("half a two-character separator") << "^"
                                                        << "^^" << false;
        // Keys such as the arrows type no text, so there is nothing to refuse.
        QTest::newRow("nothing typed") << ""
                                       << "," << true;
        QTest::newRow("backspace") << "\b"
                                   << "," << true;
        QTest::newRow("tab") << "\t"
                             << "," << true;
        QTest::newRow("escape") << "\x1b"
                                << "," << true;
        QTest::newRow("delete") << "\x7f"
                                << "," << true;
        // A control character too, but refused, unlike the four before it.
        QTest::newRow("enter") << "\r"
                               << "," << false;
        QTest::newRow("point in a comma locale") << "."
                                                 << "," << false;
        QTest::newRow("letter") << "a"
                                << "," << false;
        QTest::newRow("cyrillic letter") << QStringLiteral("\u044b") << "," << false;
        QTest::newRow("space") << " "
                               << "," << false;
        QTest::newRow("slash") << "/"
                               << "," << false;
        QTest::newRow("euro") << QStringLiteral("\u20ac") << "," << false;
        // One bad character refuses the whole text; the leading digit does not save it.
        QTest::newRow("digit then letter") << "1a"
                                           << "," << false;
    }

    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, separator);
        QFETCH(bool, letIn);
        // Both sides are passed as whole code points, so a character is never judged by half of a
        // surrogate pair.
        QCOMPARE(spin::letsIn(typed.toStdU32String(), separator.toStdU32String()), letIn);
    }

    void steps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("expected");

        QTest::newRow("up") << "30" << 1 << "31";
        QTest::newRow("down through zero") << "0" << -1 << "-1";
        // Space, plus sign and leading zeros are read as 7, and the result is written plainly as
        // 8.
        QTest::newRow("normalised") << " +007" << 1 << "8";
        // The dollar sign marks hexadecimal: $10 is 16, and one less is 15.
        QTest::newRow("hexadecimal") << "$10" << -1 << "15";
        QTest::newRow("letters from zero") << "abc" << 1 << "1";
        // A fraction is not cut to 1; it reads as 0, so the step gives 1 and not 2.
        QTest::newRow("fraction from zero") << "1,5" << 1 << "1";
        // One past the largest int reads as 0 instead of being held at the maximum, hence -1.
        QTest::newRow("too big from zero") << "2147483648" << -1 << "-1";
        QTest::newRow("stays at max") << "2147483647" << 1 << "2147483647";
        QTest::newRow("stays at min") << "-2147483648" << -1 << "-2147483648";
        // The limits stop only a step outwards; one back inwards still works.
        QTest::newRow("leaves max") << "2147483647" << -1 << "2147483646";
        QTest::newRow("leaves min") << "-2147483648" << 1 << "-2147483647";
    }

    void steps()
    {
        QFETCH(QString, start);
        QFETCH(int, delta);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(spin::stepped(start.toStdString(), delta)), expected);
        // The written result must also read back as the same number, both int limits included.
        QCOMPARE(spin::valueOf(expected.toStdString()), expected.toInt());
    }

    void shades()
    {
        const Colour black{0, 0, 0};
        QCOMPARE(spin::lineColour(black), (Colour{96, 96, 96}));
        // Black is lightened by 38, or by 77 when the flag is true.
        QCOMPARE(spin::faceColour(black, false), (Colour{38, 38, 38}));
        QCOMPARE(spin::faceColour(black, true), (Colour{77, 77, 77}));
        const Colour white{255, 255, 255};
        QCOMPARE(spin::lineColour(white), (Colour{160, 160, 160}));
        // Each channel moves by itself towards the middle: 255 falls by 38 to 217, 0 rises to 38
        // and 128 stays.
        QCOMPARE(spin::faceColour(Colour{255, 0, 128}, false), (Colour{217, 38, 128}));
    }

    // The first repeat at 400 ms from the press, then every 100 ms from the press.
    void repeatsAreTimedFromThePress()
    {
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(+1);
        QCOMPARE(repeat.pressedStep(), 1);
        QVERIFY(repeat.arrowDown());
        QCOMPARE(repeat.msToNext(), 400);

        clock.advanceMs(399.5);
        QCOMPARE(repeat.msToNext(), 1); // rounded up: never early
        QCOMPARE(repeat.fire(), 0);
        clock.advanceMs(0.5);
        QCOMPARE(repeat.fire(), 1);
        QCOMPARE(repeat.msToNext(), 100);
        // Now 460 ms from the press, 40 short of the repeat due at 500.
        clock.advanceMs(60);
        QCOMPARE(repeat.fire(), 0); // a timer that fired early
        QCOMPARE(repeat.msToNext(), 40);
        clock.advanceMs(45); // late by 5 ms: the next is still due 600 ms from the press
        QCOMPARE(repeat.fire(), 1);
        // 505 ms have passed since the press, so 600 is 95 away; counting from the late repeat
        // would give 100.
        QCOMPARE(repeat.msToNext(), 95);
    }

    void lateRepeatTakesThePlaceOfThoseItMissed()
    {
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(-1);
        // Passes the repeats due at 400, 500, 600 and 700 ms. They yield a single step, and the
        // next is due at 800, 50 ms on.
        clock.advanceMs(750);
        QCOMPARE(repeat.fire(), -1);
        QCOMPARE(repeat.fire(), 0); // not again at once
        QCOMPARE(repeat.msToNext(), 50);
    }

    void offTheArrowTheRepeatsPass()
    {
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(+1);
        repeat.pointerOver(false);
        QVERIFY(!repeat.arrowDown());
        clock.advanceMs(400);
        // Gives no step, but still uses up the repeat due at 400 ms, so the next wait runs to 500.
        QCOMPARE(repeat.fire(), 0);
        QCOMPARE(repeat.msToNext(), 100); // passed, not waiting
        // Coming back does not make up the lost step; the repeat due at 500 ms is the first to
        // count.
        repeat.pointerOver(true);
        clock.advanceMs(100);
        QCOMPARE(repeat.fire(), 1);
    }

    void releaseOverTheArrowAddsAStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("over");
        QTest::addColumn<int>("added");
        QTest::newRow("up, over") << 1 << true << 1;
        QTest::newRow("down, over") << -1 << true << -1;
        QTest::newRow("up, elsewhere") << 1 << false << 0;
    }

    void releaseOverTheArrowAddsAStep()
    {
        QFETCH(int, step);
        QFETCH(bool, over);
        QFETCH(int, added);
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(step);
        // No repeat has fired, so this is the single step of a short click, signed like the press,
        // or 0 when released elsewhere.
        QCOMPARE(repeat.release(over), added);
        QCOMPARE(repeat.pressedStep(), 0);
        QVERIFY(!repeat.arrowDown());
        // Well past the first repeat's time, to show that the release ended the repeats too.
        clock.advanceMs(1000);
        QCOMPARE(repeat.fire(), 0);
    }

    void cancelledPressStepsNoMore()
    {
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(+1);
        repeat.cancel();
        QCOMPARE(repeat.pressedStep(), 0);
        clock.advanceMs(1000);
        QCOMPARE(repeat.fire(), 0);
        // The cancelled press is gone, so even a release over the arrow has no step to add.
        QCOMPARE(repeat.release(true), 0);
    }

    void pressStartsAfresh()
    {
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(+1);
        clock.advanceMs(900);
        QCOMPARE(repeat.fire(), 1);
        repeat.release(false);
        repeat.press(-1);
        // The old press would have had its next repeat at 1000 ms, 100 away; a full 400 shows that
        // nothing of it is left.
        QCOMPARE(repeat.msToNext(), 400);
        clock.advanceMs(400);
        QCOMPARE(repeat.fire(), -1);
    }
};

QTEST_MAIN(TstSpinModel)
#include "tst_spinmodel.moc"
