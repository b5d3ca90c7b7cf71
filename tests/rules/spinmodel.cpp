// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The count field's rules every backend follows, driven directly with a hand-set clock.

#include "platform/core/spinmodel.h"

#include <doctest/doctest.h>

#include <string>

using namespace platform;

namespace {

// Time stands still until a test moves it, so the repeat timing can be checked to the fraction of
// a millisecond without waiting. Both readings come from the same count of nanoseconds and cannot
// drift apart.
class FakeClock final : public Clock {
public:
    int64_t nanoseconds() const override { return now; }
    // Rounded down: the starting value reads as 123 ms.
    uint32_t milliseconds() const override { return uint32_t(now / 1000000); }
    // Takes fractions, which the rounding checks need: 399.5 becomes 399500000 ns.
    void advanceMs(double ms) { now += int64_t(ms * 1e6); }
    // Starts neither at zero nor on a whole millisecond, so the expected delays hold only if they
    // are counted from the press.
    int64_t now = 123456789;
};

} // namespace

// The typed text is judged as a whole: one refused character refuses it all, as in "1a", and an
// empty text has nothing to refuse. The separator counts only when complete, so with "^^" a single
// "^" is refused. Among the control characters, Enter is refused while Backspace, Tab, Escape and
// Delete pass.
TEST_CASE("typing lets in digits, signs, the separator and editing keys only")
{
    struct Case {
        const char *name;
        std::u32string typed;
        std::u32string separator;
        bool letIn;
    };
    const Case cases[] = {
        {"digits", U"0189", U",", true},
        {"signs", U"+-", U",", true},
        {"separator", U",", U",", true},
        {"digits around a separator", U"1,5", U",", true},
        {"two-character separator", U"1^^5", U"^^", true},
        {"half a two-character separator", U"^", U"^^", false},
        {"nothing typed", U"", U",", true},
        {"backspace", U"\b", U",", true},
        {"tab", U"\t", U",", true},
        {"escape", U"\x1b", U",", true},
        {"delete", U"\x7f", U",", true},
        {"enter", U"\r", U",", false},
        {"point in a comma locale", U".", U",", false},
        {"letter", U"a", U",", false},
        {"cyrillic letter", U"\u044b", U",", false},
        {"space", U" ", U",", false},
        {"slash", U"/", U",", false},
        {"euro", U"\u20ac", U",", false},
        {"digit then letter", U"1a", U",", false},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK(spin::letsIn(c.typed, c.separator) == c.letIn);
    }
}

// Text that is no whole number in the range of a 32-bit int counts as zero before the step is
// added, so "1,5" goes up to 1 and "2147483648" goes down to -1. "$10" is 16 and steps down to 15,
// written in decimal. At either end a step outwards leaves the value alone instead of wrapping
// round.
TEST_CASE("a step counts from the text's value and holds at the ends of the range")
{
    struct Case {
        const char *name;
        std::string start;
        int delta;
        std::string expected;
    };
    const Case cases[] = {
        {"up", "30", 1, "31"},
        {"down through zero", "0", -1, "-1"},
        {"normalised", " +007", 1, "8"},
        {"hexadecimal", "$10", -1, "15"},
        {"letters from zero", "abc", 1, "1"},
        {"fraction from zero", "1,5", 1, "1"},
        {"too big from zero", "2147483648", -1, "-1"},
        {"stays at max", "2147483647", 1, "2147483647"},
        {"stays at min", "-2147483648", -1, "-2147483648"},
        {"leaves max", "2147483647", -1, "2147483646"},
        {"leaves min", "-2147483648", 1, "-2147483647"},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK(spin::stepped(c.start, c.delta) == c.expected);
        // The result must read back as the same number, or the next step would start from a wrong
        // value. Each expected text is a plain decimal within int, so std::stoi does not throw.
        CHECK(spin::valueOf(c.expected) == std::stoi(c.expected));
    }
}

// Dark backgrounds get lighter shades and light ones darker. Each channel moves on its own: in the
// last check 255 drops by 38 to 217, 0 rises by 38 to 38, and 128 stays.
TEST_CASE("the arrows' shades follow the background")
{
    const Colour black{0, 0, 0};
    CHECK(spin::lineColour(black) == Colour{96, 96, 96});
    CHECK(spin::faceColour(black, false) == Colour{38, 38, 38});
    CHECK(spin::faceColour(black, true) == Colour{77, 77, 77});
    const Colour white{255, 255, 255};
    CHECK(spin::lineColour(white) == Colour{160, 160, 160});
    CHECK(spin::faceColour(Colour{255, 0, 128}, false) == Colour{217, 38, 128});
}

// The first repeat at 400 ms from the press, then every 100 ms from the press.
TEST_CASE("repeats are timed from the press")
{
    FakeClock clock;
    spin::Repeat repeat(clock);
    repeat.press(+1);
    CHECK(repeat.pressedStep() == 1);
    CHECK(repeat.arrowDown());
    CHECK(repeat.msToNext() == 400);

    clock.advanceMs(399.5);
    CHECK(repeat.msToNext() == 1); // rounded up: never early
    CHECK(repeat.fire() == 0);
    // Exactly 400 ms from the press: the moment a repeat falls due already counts.
    clock.advanceMs(0.5);
    CHECK(repeat.fire() == 1);
    CHECK(repeat.msToNext() == 100);
    // Now 460 ms from the press, with the next repeat due at 500.
    clock.advanceMs(60);
    CHECK(repeat.fire() == 0); // a timer that fired early
    CHECK(repeat.msToNext() == 40);
    clock.advanceMs(45); // late by 5 ms: the next is still due 600 ms from the press
    CHECK(repeat.fire() == 1);
    CHECK(repeat.msToNext() == 95);
}

TEST_CASE("a late repeat takes the place of those it missed")
{
    FakeClock clock;
    spin::Repeat repeat(clock);
    repeat.press(-1);
    // The repeats due at 400, 500, 600 and 700 ms have all passed, yet a single step comes out.
    // The next is due at 800, hence the 50 ms left.
    clock.advanceMs(750);
    CHECK(repeat.fire() == -1);
    CHECK(repeat.fire() == 0); // not again at once
    CHECK(repeat.msToNext() == 50);
}

TEST_CASE("off the arrow the repeats pass")
{
    FakeClock clock;
    spin::Repeat repeat(clock);
    repeat.press(+1);
    repeat.pointerOver(false);
    CHECK_FALSE(repeat.arrowDown());
    clock.advanceMs(400);
    // The repeat due at 400 ms is used up without a step. If it were kept, it would fire as soon
    // as the pointer came back.
    CHECK(repeat.fire() == 0);
    CHECK(repeat.msToNext() == 100); // passed, not waiting
    repeat.pointerOver(true);
    clock.advanceMs(100);
    CHECK(repeat.fire() == 1);
}

// A release over the arrow returns the pressed step, so a click shorter than the first delay still
// counts once. Released elsewhere it returns 0. Either way the press is over.
TEST_CASE("a release over the arrow adds a step")
{
    struct Case {
        const char *name;
        int step;
        bool over;
        int added;
    };
    for (const Case c :
         {Case{"up, over", 1, true, 1}, Case{"down, over", -1, true, -1}, Case{"up, elsewhere", 1, false, 0}}) {
        INFO(c.name);
        FakeClock clock;
        spin::Repeat repeat(clock);
        repeat.press(c.step);
        CHECK(repeat.release(c.over) == c.added);
        CHECK(repeat.pressedStep() == 0);
        CHECK_FALSE(repeat.arrowDown());
        // Well past the first delay, so a schedule left running would show up here.
        clock.advanceMs(1000);
        CHECK(repeat.fire() == 0);
    }
}

TEST_CASE("a cancelled press steps no more")
{
    FakeClock clock;
    spin::Repeat repeat(clock);
    repeat.press(+1);
    repeat.cancel();
    CHECK(repeat.pressedStep() == 0);
    clock.advanceMs(1000);
    CHECK(repeat.fire() == 0);
    // Unlike a normal release, one over the arrow adds nothing after a cancel.
    CHECK(repeat.release(true) == 0);
}

TEST_CASE("a press starts afresh")
{
    FakeClock clock;
    spin::Repeat repeat(clock);
    repeat.press(+1);
    // Repeats up to 900 ms are now due, and the old schedule would go on at 1000.
    clock.advanceMs(900);
    CHECK(repeat.fire() == 1);
    repeat.release(false);
    repeat.press(-1);
    // The full first delay again, not the 100 ms left over from the earlier press.
    CHECK(repeat.msToNext() == 400);
    clock.advanceMs(400);
    CHECK(repeat.fire() == -1);
}
