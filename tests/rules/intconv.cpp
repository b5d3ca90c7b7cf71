// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text-to-number rule the count field and the menu read the letter count with.

#include "platform/intconv.h"

#include <doctest/doctest.h>

#include <limits>
#include <string>

namespace {
// No row expects -77 from a text that parses, so a result of -77 can only mean that the text was
// refused.
constexpr int32_t fallback = -77;
constexpr int32_t maxValue = std::numeric_limits<int32_t>::max();
constexpr int32_t minValue = std::numeric_limits<int32_t>::min();

struct Case {
    const char *name;
    std::string text;
    int32_t expected;
};

// A failing row does not hide the ones after it: CHECK records the failure and the loop goes on,
// with the row's name from INFO in the report.
void check(const std::initializer_list<Case> &cases)
{
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK(platform::strToIntDef(c.text, fallback) == c.expected);
    }
}
} // namespace

// The sign sets the limit: 2147483648 is taken after a minus but refused bare or after a plus.
// Past either end the result is the fallback, neither wrapped nor clamped. Leading zeros do not
// count towards the size.
TEST_CASE("decimal numbers, up to the ends of the 32-bit range")
{
    check({
        {"zero", "0", 0},
        {"plain", "30", 30},
        {"plus", "+12", 12},
        {"minus", "-12", -12},
        {"minus zero", "-0", 0},
        {"leading zeros", "007", 7},
        {"many leading zeros", "000000000000000000001", 1},
        {"leading spaces", "   42", 42},
        {"spaces then sign", "  -5", -5},
        {"max", "2147483647", maxValue},
        {"min", "-2147483648", minValue},
        {"max plus one", "2147483648", fallback},
        {"min minus one", "-2147483649", fallback},
        {"plus min magnitude", "+2147483648", fallback},
        {"huge", "99999999999999999999999999", fallback},
        {"huge negative", "-99999999999999999999999999", fallback},
    });
}

// The value must fit the positive range: $7FFFFFFF is the largest taken, and $80000000 gives the
// fallback instead of wrapping to minValue. Digits of either case count alike, so XAb is 10 * 16 +
// 11 = 171.
TEST_CASE("hexadecimal numbers, with each prefix")
{
    check({
        {"dollar", "$1F", 31},
        {"x lower", "x1f", 31},
        {"X upper", "XAb", 171},
        {"0x", "0x10", 16},
        {"0X", "0XfF", 255},
        {"hex after spaces", "  $10", 16},
        {"hex max positive", "$7FFFFFFF", maxValue},
        {"hex sign bit", "$80000000", fallback},
        {"hex all ones", "$FFFFFFFF", fallback},
        {"hex leading zeros", "$00000000000007FFFFFFF", maxValue},
        {"hex 33 bits", "$100000000", fallback},
        {"hex huge", "0xFFFFFFFFFFFFFFFFFFFF", fallback},
    });
}

TEST_CASE("what is no number gives the fallback")
{
    check({
        {"empty", "", fallback},
        {"spaces only", "   ", fallback},
        {"lone minus", "-", fallback},
        {"lone plus", "+", fallback},
        {"double sign", "--1", fallback},
        {"space after sign", "- 1", fallback},
        {"trailing space", "12 ", fallback},
        {"trailing letter", "12a", fallback},
        {"decimal comma", "1,5", fallback},
        {"decimal point", "1.0", fallback},
        {"exponent", "1e3", fallback},
        {"letters", "abc", fallback},
        {"leading tab", "\t5", fallback},
        {"inner space", "1 2", fallback},
        {"lone dollar", "$", fallback},
        {"0x without digits", "0x", fallback},
        {"lone x", "x", fallback},
        {"bad hex digit", "$1G", fallback},
        {"hex without prefix", "FF", fallback},
        {"signed hex", "-$10", fallback},
        {"plus hex", "+0x10", fallback},
        {"hex trailing space", "$10 ", fallback},
        {"two prefixes", "$0x1", fallback},
        {"arabic-indic digits", "\u0661\u0662", fallback},
        {"fullwidth digits", "\uFF11\uFF12", fallback},
        {"no-break space", "\u00A05", fallback},
    });
}
