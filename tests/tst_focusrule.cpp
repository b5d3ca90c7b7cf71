// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The focus rules every backend follows: the Tab cycle and the focus a screen is shown with.

#include "platform/core/focusrule.h"

#include <QtTest>

#include <array>

using platform::Control;
using platform::FocusMemory;
using platform::FocusStop;

namespace {

// The rules only tell controls apart, never use them: distinct addresses stand for them.
std::array<int, 5> places{};
Control *control(int i) { return reinterpret_cast<Control *>(&places[size_t(i)]); }

// "1" an available stop, "0" an unavailable one, "-" an entry with no control.
std::vector<FocusStop> stops(const QString &pattern)
{
    std::vector<FocusStop> result;
    for (int i = 0; i < pattern.size(); ++i)
        result.push_back({pattern[i] == u'-' ? nullptr : control(i), pattern[i] == u'1'});
    return result;
}

} // namespace

class TstFocusRule : public QObject {
    Q_OBJECT

private slots:
    void tabCycles_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("forwards");
        QTest::addColumn<int>("backwards");

        QTest::newRow("from outside") << "1111" << -1 << 0 << 3;
        QTest::newRow("middle") << "1111" << 1 << 2 << 0;
        QTest::newRow("wraps at the ends") << "1111" << 3 << 0 << 2;
        QTest::newRow("wraps at the start") << "1111" << 0 << 1 << 3;
        QTest::newRow("skips unavailable") << "1001" << 0 << 3 << 3;
        QTest::newRow("skips entries with no control") << "1-11" << 0 << 2 << 3;
        QTest::newRow("from an unavailable one") << "1101" << 2 << 3 << 1;
        QTest::newRow("outside, first unavailable") << "0110" << -1 << 1 << 2;
        QTest::newRow("a single stop stays") << "0100" << 1 << 1 << 1;
        QTest::newRow("none available") << "000-" << 1 << -1 << -1;
        QTest::newRow("empty order") << "" << -1 << -1 << -1;
        QTest::newRow("current past the end") << "111" << 7 << 0 << 2;
    }

    void tabCycles()
    {
        QFETCH(QString, pattern);
        QFETCH(int, current);
        QFETCH(int, forwards);
        QFETCH(int, backwards);
        QCOMPARE(platform::nextFocusStop(stops(pattern), current, true), forwards);
        QCOMPARE(platform::nextFocusStop(stops(pattern), current, false), backwards);
    }

    void stopsAreFoundByControl()
    {
        const auto order = stops("1-01");
        QCOMPARE(platform::focusStopOf(order, control(2)), 2);
        QCOMPARE(platform::focusStopOf(order, control(1)), -1);
        QCOMPARE(platform::focusStopOf(order, nullptr), -1);
    }

    void firstShowTakesTheFirstAvailable()
    {
        FocusMemory memory;
        QCOMPARE(memory.focusOnShow(stops("0110"), false), control(1));
        QCOMPARE(memory.focusOnShow(stops("000"), false), nullptr);
    }

    // A screen shown again gets back the control it had, whatever happened while it was hidden:
    // the window system activating a hidden window moves its focus on, to the next control.
    void hiddenScreenKeepsItsFocus()
    {
        FocusMemory memory;
        memory.focusMoved(control(0), true);
        memory.focusMoved(control(2), true);
        memory.focusMoved(nullptr, true); // to another window
        QCOMPARE(memory.control(), control(2));
        memory.focusMoved(control(3), false); // while hidden
        QCOMPARE(memory.control(), control(2));
        QCOMPARE(memory.focusOnShow(stops("1111"), true), control(2));
    }

    void programChoosesTheFocusOfAHiddenScreen()
    {
        FocusMemory memory;
        memory.focusMoved(control(1), true);
        memory.choose(control(3));
        QCOMPARE(memory.focusOnShow(stops("1111"), true), control(3));
    }

    void rememberedControlThatCannotTakeItGivesWay()
    {
        FocusMemory memory;
        memory.focusMoved(control(2), true);
        QCOMPARE(memory.focusOnShow(stops("0111"), false), control(1));
        memory.forget(control(0));
        QCOMPARE(memory.control(), control(2));
        memory.forget(control(2));
        QCOMPARE(memory.control(), nullptr);
        QCOMPARE(memory.focusOnShow(stops("0111"), true), control(1));
    }
};

QTEST_MAIN(TstFocusRule)
#include "tst_focusrule.moc"
