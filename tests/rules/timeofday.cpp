// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The time of day that reseeds the letters, also past the 32-bit time_t range of 2038.

#include "platform/random.h"

#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

// Turns points in time into milliseconds since local midnight and compares them with sums of
// hours, minutes and seconds. The zone comes from TZ, which belongs to the whole process, so each
// case sets it and calls tzset before converting, and the end removes it again for the tests that
// follow.
TEST_CASE("milliseconds of the day, in several zones and past 2038")
{
    constexpr long long h = 3600000, m = 60000, s = 1000;
    struct Case {
        const char *name;
        const char *zone;
        long long msSinceEpoch;
        long long expected;
    };
    // POSIX zones count westwards: MSK-3 is three hours ahead of UTC, EST5 five behind. A time
    // before the epoch counts from its own midnight, so -500 is half a second before the day's
    // end.
    const Case cases[] = {
        {"epoch", "UTC0", 0, 0},
        {"last 32-bit second", "UTC0", 2147483647 * s, 3 * h + 14 * m + 7 * s},
        {"first second past it", "UTC0", 2147483648 * s + 250, 3 * h + 14 * m + 8 * s + 250},
        // 2040-02-29 13:14:15.678 UTC
        {"2040 UTC", "UTC0", 2214134055678LL, 13 * h + 14 * m + 15 * s + 678},
        {"2040 Moscow", "MSK-3", 2214134055678LL, 16 * h + 14 * m + 15 * s + 678},
        {"2040 west, day before", "EST5", 2214097200000LL - 1, 21 * h + 59 * m + 59 * s + 999},
        {"before the epoch", "UTC0", -500, 23 * h + 59 * m + 59 * s + 500},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        setenv("TZ", c.zone, 1);
        tzset();
        const std::chrono::system_clock::time_point at{std::chrono::milliseconds(c.msSinceEpoch)};
        CHECK(platform::millisecondsOfDay(at) == c.expected);
    }
    unsetenv("TZ");
    tzset();
}
