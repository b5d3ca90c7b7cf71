// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's count field over the null backend: what typing takes and what rings the bell, the
// steps by key and by arrow, the repeat of a held arrow on the fake clock, and the selection
// that keyboard focus makes.

#include "nullfixture.h"

#include "platform/eventdispatch.h"

#include <doctest/doctest.h>

namespace {

// The field is 41 × 22: the arrows are its right 13 pixels, the up one above the middle.
constexpr platform::Point upArrow{34, 5};
constexpr platform::Point downArrow{34, 17};
constexpr platform::Point textPart{8, 11};
constexpr platform::Point elsewhere{-20, 11};

// Lets ms of fake time pass with the events and timers due in it.
void wait(int ms)
{
    const int64_t end = null::nowNanoseconds() + int64_t(ms) * 1000000;
    while (null::nowNanoseconds() < end)
        platform::dispatchEventsWithin(uint32_t((end - null::nowNanoseconds() + 999999) / 1000000));
}

// The field focused from the keyboard, holding text with the caret at its end.
platform::SpinField &fieldWith(const std::string &text)
{
    setUpScreens();
    platform::SpinField &field = *Form2->SpinEdit1;
    field.setFocus();
    field.setText(text);
    return field;
}

} // namespace

TEST_CASE("typing takes number characters and editing keys; anything else rings the bell and is dropped")
{
    struct Case {
        const char *name;
        const char *typed;
        const char *expected;
        int beeps;
    };
    const Case cases[] = {
        {"digit 0", "0", "120", 0},
        {"digit 9", "9", "129", 0},
        {"plus", "+", "12+", 0},
        {"minus", "-", "12-", 0},
        {"decimal separator", ".", "12.", 0},
        {"backspace", "\b", "1", 0},
        {"escape", "\x1b", "12", 0},
        {"delete at the end", "\x7f", "12", 0},
        {"letter", "a", "12", 1},
        {"capital letter", "A", "12", 1},
        {"cyrillic letter", "ы", "12", 1},
        {"space", " ", "12", 1},
        {"another locale's separator", ",", "12", 1},
        {"slash", "/", "12", 1},
        {"return", "\r", "12", 1},
        {"euro sign", "€", "12", 1},
        {"a letter among digits", "3x4", "1234", 1},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        platform::SpinField &field = fieldWith("12");
        const int beeps = null::beeps();
        null::typeText(c.typed);
        CHECK(field.text() == c.expected);
        CHECK(null::beeps() - beeps == c.beeps);
    }
    Form2->SpinEdit1->setText("30");
}

// The step's arithmetic is the shared rule's (tests/rules/spinmodel.cpp); here the key and the
// arrow reach it and select the result, so a digit typed next replaces it.
TEST_CASE("Up and Down, and a click on an arrow, step the number and select it")
{
    struct Case {
        const char *start;
        int delta;
        const char *expected;
    };
    const Case cases[] = {{"30", 1, "31"}, {"30", -1, "29"}, {"abc", 1, "1"}, {"2147483647", 1, "2147483647"}};
    for (const bool byKey : {true, false}) {
        for (const Case &c : cases) {
            CAPTURE(byKey);
            INFO(c.start);
            platform::SpinField &field = fieldWith(c.start);
            const int beeps = null::beeps();
            if (byKey)
                null::pressKey(c.delta > 0 ? null::Key::Up : null::Key::Down);
            else
                null::clickAt(field, c.delta > 0 ? upArrow : downArrow);
            CHECK(field.text() == c.expected);
            CHECK(field.hasFocus());
            null::typeText("5");
            CHECK(field.text() == "5");
            CHECK(null::beeps() == beeps);
        }
    }
    Form2->SpinEdit1->setText("30");
}

TEST_CASE("an arrow steps on a release over it: not on the press, not off it, again after coming back")
{
    platform::SpinField &field = fieldWith("30");
    null::pressOn(field, upArrow);
    CHECK(field.value() == 30);
    null::releaseOn(field, upArrow);
    CHECK(field.value() == 31);

    null::pressOn(field, downArrow);
    null::moveOn(field, elsewhere);
    null::releaseOn(field, elsewhere);
    CHECK(field.value() == 31);

    null::pressOn(field, downArrow);
    null::moveOn(field, elsewhere);
    null::moveOn(field, downArrow);
    null::releaseOn(field, downArrow);
    CHECK(field.value() == 30);

    // Released over the other arrow: the pressed one is left.
    null::pressOn(field, upArrow);
    null::moveOn(field, downArrow);
    null::releaseOn(field, downArrow);
    CHECK(field.value() == 30);
}

TEST_CASE("a held arrow repeats 400 ms after the press, then every 100 ms, while the pointer is over it")
{
    platform::SpinField &field = fieldWith("30");
    null::pressOn(field, upArrow);
    wait(399);
    CHECK(field.value() == 30);
    wait(1);
    CHECK(field.value() == 31);
    wait(99);
    CHECK(field.value() == 31);
    wait(1);
    CHECK(field.value() == 32);

    // Off the arrow the repeats due pass; back on it, they go on at the press's beat.
    null::moveOn(field, elsewhere);
    wait(300);
    CHECK(field.value() == 32);
    null::moveOn(field, upArrow);
    wait(99);
    CHECK(field.value() == 32);
    wait(1);
    CHECK(field.value() == 33);
    null::releaseOn(field, upArrow);
    CHECK(field.value() == 34);
    wait(1000);
    CHECK(field.value() == 34);
    field.setText("30");
}

TEST_CASE("focus from the keyboard or the program selects the whole text; a click in it selects nothing")
{
    enum class Way { Tab, BackTab, Program, ShownAgain, Click };
    struct Case {
        const char *name;
        Way way;
        const char *afterTyping;
    };
    const Case cases[] = {
        {"tab", Way::Tab, "7"},
        {"backtab", Way::BackTab, "7"},
        {"the program", Way::Program, "7"},
        {"the screen shown again", Way::ShownAgain, "7"},
        {"a click in the text", Way::Click, "307"},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        setUpScreens();
        chooseSettings(false, false, "30");
        platform::SpinField &field = *Form2->SpinEdit1;
        switch (c.way) {
        case Way::Tab:
            Form2->CheckBox1->setFocus();
            null::pressKey(null::Key::Tab);
            break;
        case Way::BackTab:
            Form2->RadioButton2->setFocus();
            null::pressKey(null::Key::BackTab);
            break;
        case Way::Program:
            Form2->CheckBox1->setFocus();
            field.setFocus();
            break;
        case Way::ShownAgain:
            field.setFocus();
            field.setText("30"); // the selection gone
            switchScreen(Form2, Form3);
            switchScreen(Form3, Form2);
            break;
        case Way::Click:
            Form2->CheckBox1->setFocus();
            null::clickAt(field, textPart);
            break;
        }
        REQUIRE(field.hasFocus());
        null::typeText("7");
        CHECK(field.text() == c.afterTyping);
    }
    Form2->SpinEdit1->setText("30");
}

TEST_CASE("the field shows a keyboard selection in the selection's colours, and the caret after its text")
{
    // The field at 304,400 in an 11-pixel font of blocks 5 wide on a 6-pixel advance, 13 high
    // a line: the editor's text starts at 306, its line at 404; row 410 crosses the blocks.
    constexpr int row = 410;
    constexpr platform::Colour yellow{0xFF, 0xFF, 0x00}, black{0, 0, 0}, white{0xFF, 0xFF, 0xFF};
    constexpr platform::Colour navy{0x00, 0x00, 0x80};
    setUpScreens();
    chooseSettings(false, false, "30");
    Form2->CheckBox1->setFocus();
    null::pressKey(null::Key::Tab);
    struct Case {
        const char *name;
        std::function<void()> step;
        platform::Colour firstCharacter, gapBetween, afterText;
    };
    const Case cases[] = {
        {"selected by Tab", [] {}, white, navy, black},
        {"typed over", [] { null::typeText("5"); }, yellow, black, yellow},
        {"the focus gone", [] { null::pressKey(null::Key::Tab); }, yellow, black, black},
    };
    // "30" is 12 pixels wide, "5" 6: the caret stands in the column after the text.
    const int after[] = {306 + 12, 306 + 6, 306 + 6};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        INFO(c.name);
        c.step();
        CHECK(shownPixel(*Form2, {307, row}) == c.firstCharacter);
        CHECK(shownPixel(*Form2, {311, row}) == c.gapBetween);
        CHECK(shownPixel(*Form2, {after[i], row}) == c.afterText);
    }
    Form2->SpinEdit1->setText("30");
}
