// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The paced wait over the null backend's clock, which can be set just before the tick count's
// wrap and moves only while the wait waits: every wait's length is exact.

#include "nullfixture.h"

#include "platform/eventdispatch.h"
#include "platform/tickcounter.h"

#include <doctest/doctest.h>

#include <stdexcept>

TEST_CASE("a wait lasts exactly its time, across the tick count's wrap too, with events waking it")
{
    setUpScreens();
    struct Case {
        int64_t ticksBeforeWrap; // -1: far from it
        int ms;
    };
    const Case cases[] = {{-1, 20}, {5, 20}, {10, 10}, {1, 15}, {0, 7}};
    for (const Case c : cases) {
        CAPTURE(c.ticksBeforeWrap);
        CAPTURE(c.ms);
        if (c.ticksBeforeWrap >= 0)
            null::setNow(((int64_t(1) << 32) - c.ticksBeforeWrap) * 1000000);
        const int64_t start = null::nowNanoseconds();
        const uint32_t startTicks = platform::systemClock().milliseconds();
        // Events every millisecond wake the wait, as keys and repaints do in a round; a wait
        // that has not ended a second on is a fault.
        const Ticker busy(1, [start] {
            if (null::nowNanoseconds() - start > 1000000000)
                throw std::runtime_error("the wait did not end");
        });
        Form1->Delay(c.ms);
        CHECK(null::nowNanoseconds() - start == int64_t(c.ms) * 1000000);
        CHECK(platform::systemClock().milliseconds() - startTicks == uint32_t(c.ms));
    }
}

TEST_CASE("a timer due just after a wait's end runs after the wait, not within it")
{
    setUpScreens();
    for (const uint32_t late : {1u, 4u}) {
        CAPTURE(late);
        const int64_t start = null::nowNanoseconds();
        int64_t ranAt = -1;
        const int timer = null::after(20 + late, [&] { ranAt = null::nowNanoseconds() - start; });
        Form1->Delay(20);
        CHECK(null::nowNanoseconds() - start == 20 * 1000000);
        CHECK(ranAt == -1);
        platform::dispatchEventsWithin(late);
        CHECK(ranAt == int64_t(20 + late) * 1000000);
        null::stopTimer(timer);
    }
}

TEST_CASE("a wait of no time still dispatches what is pending")
{
    setUpScreens();
    for (const int ms : {0, -5, int(0x80000000)}) {
        CAPTURE(ms);
        bool delivered = false;
        null::post([&] { delivered = true; });
        const int64_t start = null::nowNanoseconds();
        Form1->Delay(ms);
        CHECK(delivered);
        CHECK(null::nowNanoseconds() == start);
    }
}

TEST_CASE("a wait is timed by the clock the game screen was handed")
{
    setUpScreens();
    // Half the null backend's pace: the wait must last twice as long in its time.
    class HalfClock final : public platform::Clock {
    public:
        int64_t nanoseconds() const override { return null::nowNanoseconds() / 2; }
        uint32_t milliseconds() const override { return uint32_t(nanoseconds() / 1000000); }
    } clock;
    TForm1 game({}, clock);
    const int64_t start = null::nowNanoseconds();
    game.Delay(20);
    CHECK(null::nowNanoseconds() - start == 40 * 1000000);
}
