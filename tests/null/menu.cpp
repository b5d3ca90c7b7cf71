// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu and tutorial screens over the null backend: settings, focus, the count field and
// the way between the screens.

#include "nullfixture.h"

#include "platform/memobox.h"
#include "platform/picturebutton.h"

#include <doctest/doctest.h>

TEST_CASE("the menu starts with its settings, and the focus in the count field")
{
    setUpScreens();
    CHECK(Form2->isVisible());
    CHECK(Form2->RadioButton2->isChecked());
    CHECK_FALSE(Form2->RadioButton1->isChecked());
    CHECK(Form2->RadioButton3->isChecked());
    CHECK(Form2->SpinEdit1->text() == "30");
    CHECK(Form2->letterCount() == 30);
    CHECK(Form2->SpinEdit1->hasFocus());
    CHECK_FALSE(Form1->isVisible());
    CHECK_FALSE(Form3->isVisible());
}

TEST_CASE("Tab goes count, level, character set, music and round again, each group by its checked button")
{
    setUpScreens();
    struct Case {
        bool hard;
        bool latin;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        chooseSettings(c.hard, c.latin, "30");
        Form2->SpinEdit1->setFocus();
        const platform::Control *expected[] = {
            c.hard ? Form2->RadioButton1.get() : Form2->RadioButton2.get(),
            c.latin ? Form2->RadioButton4.get() : Form2->RadioButton3.get(),
            Form2->CheckBox1.get(),
            Form2->SpinEdit1.get(),
        };
        for (const platform::Control *control : expected) {
            null::pressKey(null::Key::Tab);
            CHECK(control->hasFocus());
        }
        null::pressKey(null::Key::BackTab);
        CHECK(Form2->CheckBox1->hasFocus());
    }
    CHECK_FALSE(Form2->Memo1->hasFocus());
}

TEST_CASE("the count typed in the field is the round's count; a letter is refused with the bell")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    Form2->CheckBox1->setFocus();
    null::pressKey(null::Key::Tab);
    REQUIRE(Form2->SpinEdit1->hasFocus());
    null::typeText("7");
    CHECK(Form2->letterCount() == 7);
    const int beeps = null::beeps();
    null::typeText("ж");
    CHECK(null::beeps() == beeps + 1);
    CHECK(Form2->SpinEdit1->text() == "7");
    null::pressKey(null::Key::Up);
    CHECK(Form2->letterCount() == 8);
    Form2->SpinEdit1->setText("30");
}

TEST_CASE("arrow keys move the level's check within its group")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    Form2->RadioButton2->setFocus();
    null::pressKey(null::Key::Down);
    CHECK(Form2->RadioButton1->isChecked());
    CHECK_FALSE(Form2->RadioButton2->isChecked());
    CHECK(Form2->RadioButton1->hasFocus());
    // The other group is left alone.
    CHECK(Form2->RadioButton3->isChecked());
    null::click(*Form2->RadioButton2);
    CHECK(Form2->RadioButton2->isChecked());
    CHECK_FALSE(Form2->RadioButton1->isChecked());
}

TEST_CASE("ДАЛЬШЕ shows the game screen before hiding the menu, then draws the star field")
{
    setUpScreens();
    null::clearDrawCalls(*Form1);
    null::click(*Form2->SpeedButton1);
    CHECK(Form1->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK(null::activeScreen() == Form1);
    int stars = 0;
    for (const null::DrawCall &call : null::drawCalls(*Form1))
        stars += call.kind == null::DrawCall::Pixel;
    CHECK(stars == 260);
    CHECK(Form1->Edit1->hasFocus());
    null::click(*Form1->SpeedButton1);
    CHECK(Form2->isVisible());
    CHECK_FALSE(Form1->isVisible());
}

TEST_CASE("the tutorial and back keep the settings and the menu's focus")
{
    setUpScreens();
    chooseSettings(true, true, "12");
    Form2->CheckBox1->setFocus();
    null::click(*Form2->SpeedButton3);
    CHECK(Form3->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK_FALSE(Form3->Memo1->lines().empty());
    null::pressKey(null::Key::Tab);
    CHECK_FALSE(Form3->Memo1->hasFocus());
    null::click(*Form3->SpeedButton1);
    CHECK(Form2->isVisible());
    CHECK_FALSE(Form3->isVisible());
    CHECK(Form2->RadioButton1->isChecked());
    CHECK(Form2->RadioButton4->isChecked());
    CHECK(Form2->letterCount() == 12);
    CHECK(Form2->CheckBox1->hasFocus());
    Form2->SpinEdit1->setText("30");
}

TEST_CASE("ВЫХОД and a close request on any screen end the program")
{
    setUpScreens();
    null::click(*Form2->SpeedButton2);
    CHECK(null::exitRequested());

    setUpScreens();
    null::requestClose(*Form2);
    CHECK(null::exitRequested());

    setUpScreens();
    switchScreen(Form2, Form3);
    null::requestClose(*Form3);
    CHECK(null::exitRequested());

    setUpScreens();
    switchScreen(Form2, Form1);
    null::requestClose(*Form1);
    CHECK(null::exitRequested());
    CHECK_FALSE(Form1->isVisible());
    CHECK(null::errorBoxes().empty());
}
