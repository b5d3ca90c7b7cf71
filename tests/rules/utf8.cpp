// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 character by character, and the capitals the upper-case input box types.

#include "platform/core/utf8.h"

#include <doctest/doctest.h>

#include <string>

// Checks the conversions between UTF-8 bytes and code points, then the two edits made on such
// text: removing the last character and finding a capital. The cases use characters of one, two,
// three and four bytes, alone and mixed, because the length of a sequence is what the byte
// handling depends on. Here each text must survive both directions, decoding and encoding.
TEST_CASE("text of one to four bytes a character decodes and encodes back unchanged")
{
    struct Case {
        std::string text;
        std::u32string characters;
    };
    const Case cases[] = {
        {"", U""},
        {"F", U"F"},
        {"\xD0\xAF", U"Я"},
        {"\xD1\x91", U"ё"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x9A\x80", U"\U0001F680"},
        {"a\xD0\xB6\xE2\x82\xAC"
         "b\xF0\x9F\x9A\x80z",
         U"aж€b\U0001F680z"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.text);
        CHECK(platform::decodeUtf8(c.text) == c.characters);
        CHECK(platform::encodeUtf8(c.characters) == c.text);
    }
}

TEST_CASE("a sequence cut short at the end is one character, and nothing is read past the end")
{
    // The lead byte D0 gives its low five bits, 10 hex, and no further byte adds to them.
    CHECK(platform::decodeUtf8("a\xD0") == U"a\u0010");
    CHECK(platform::decodeUtf8("\xE2\x82").size() == 1);
    CHECK(platform::decodeUtf8("\xF0").size() == 1);
}

// Removing one byte would leave a broken sequence, so the continuation bytes go together with
// their lead byte. Empty text stays empty.
TEST_CASE("taking the last character away takes all its bytes")
{
    struct Case {
        std::string text;
        std::string left;
    };
    const Case cases[] = {
        {"", ""},
        {"7", ""},
        {"42", "4"},
        {"\xD0\xAF", ""},
        {"1\xD0\xAF", "1"},
        {"\xD0\xAF\xE2\x82\xAC", "\xD0\xAF"},
        {"a\xF0\x9F\x9A\x80", "a"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.text);
        CHECK(platform::withoutLastCharacter(c.text) == c.left);
    }
}

TEST_CASE("the small Latin and Cyrillic letters have capitals; nothing else changes")
{
    struct Case {
        char32_t small;
        char32_t capital;
    };
    // The unchanged characters include the neighbours of the converted ranges: the backtick and
    // the brace on either side of a to z, and U+0461 just after U+045F. That last letter has a
    // capital in Unicode but is left as it is.
    const Case cases[] = {
        {U'a', U'A'},
        {U'z', U'Z'},
        {U'а', U'А'},
        {U'я', U'Я'},
        {U'ё', U'Ё'},
        {U'ѐ', U'Ѐ'},
        {U'џ', U'Џ'},
        {U'A', U'A'},
        {U'Я', U'Я'},
        {U'Ё', U'Ё'},
        {U'5', U'5'},
        {U'`', U'`'},
        {U'{', U'{'},
        {U'ß', U'ß'},
        {U'Ѡ', U'Ѡ'},
        {U'ѡ', U'ѡ'},
        {U'\U0001F680', U'\U0001F680'},
    };
    for (const Case &c : cases) {
        // Shown as a number, so a failure names the code point.
        CAPTURE(uint32_t(c.small));
        CHECK(platform::capitalOf(c.small) == c.capital);
    }
}
