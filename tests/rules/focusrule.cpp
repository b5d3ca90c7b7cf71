// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The focus rules every backend follows: the Tab cycle and the focus a screen is shown with.

#include "platform/core/focusrule.h"

#include <doctest/doctest.h>

#include <array>
#include <string>
#include <vector>

using platform::Control;
using platform::FocusMemory;
using platform::FocusStop;

namespace {

// The rules only tell controls apart, never use them: distinct addresses stand for them.
std::array<int, 5> places{};
Control *control(int i) { return reinterpret_cast<Control *>(&places[size_t(i)]); }

// "1" an available stop, "0" an unavailable one, "-" an entry with no control.
std::vector<FocusStop> stops(const std::string &pattern)
{
    std::vector<FocusStop> result;
    for (size_t i = 0; i < pattern.size(); ++i)
        result.push_back({pattern[i] == '-' ? nullptr : control(int(i)), pattern[i] == '1'});
    return result;
}

} // namespace

TEST_CASE("Tab cycles through the available stops, both ways")
{
    struct Case {
        const char *name;
        const char *pattern;
        int current;
        int forwards;
        int backwards;
    };
    const Case cases[] = {
        {"from outside", "1111", -1, 0, 3},
        {"middle", "1111", 1, 2, 0},
        {"wraps at the ends", "1111", 3, 0, 2},
        {"wraps at the start", "1111", 0, 1, 3},
        {"skips unavailable", "1001", 0, 3, 3},
        {"skips entries with no control", "1-11", 0, 2, 3},
        {"from an unavailable one", "1101", 2, 3, 1},
        {"outside, first unavailable", "0110", -1, 1, 2},
        {"a single stop stays", "0100", 1, 1, 1},
        {"none available", "000-", 1, -1, -1},
        {"empty order", "", -1, -1, -1},
        {"current past the end", "111", 7, 0, 2},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK(platform::nextFocusStop(stops(c.pattern), c.current, true) == c.forwards);
        CHECK(platform::nextFocusStop(stops(c.pattern), c.current, false) == c.backwards);
    }
}

TEST_CASE("stops are found by their control")
{
    const auto order = stops("1-01");
    CHECK(platform::focusStopOf(order, control(2)) == 2);
    CHECK(platform::focusStopOf(order, control(1)) == -1);
    CHECK(platform::focusStopOf(order, nullptr) == -1);
}

TEST_CASE("the first show takes the first available stop")
{
    FocusMemory memory;
    CHECK(memory.focusOnShow(stops("0110"), false) == control(1));
    CHECK(memory.focusOnShow(stops("000"), false) == nullptr);
}

// A screen shown again gets back the control it had, whatever happened while it was hidden:
// the window system activating a hidden window moves its focus on, to the next control.
TEST_CASE("a hidden screen keeps its focus")
{
    FocusMemory memory;
    memory.focusMoved(control(0), true);
    memory.focusMoved(control(2), true);
    memory.focusMoved(nullptr, true); // to another window
    CHECK(memory.control() == control(2));
    memory.focusMoved(control(3), false); // while hidden
    CHECK(memory.control() == control(2));
    CHECK(memory.focusOnShow(stops("1111"), true) == control(2));
}

TEST_CASE("the program chooses the focus of a hidden screen")
{
    FocusMemory memory;
    memory.focusMoved(control(1), true);
    memory.choose(control(3));
    CHECK(memory.focusOnShow(stops("1111"), true) == control(3));
}

TEST_CASE("a remembered control that cannot take the focus gives way")
{
    FocusMemory memory;
    memory.focusMoved(control(2), true);
    CHECK(memory.focusOnShow(stops("0111"), false) == control(1));
    memory.forget(control(0));
    CHECK(memory.control() == control(2));
    memory.forget(control(2));
    CHECK(memory.control() == nullptr);
    CHECK(memory.focusOnShow(stops("0111"), true) == control(1));
}
