// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu and tutorial screens over the null backend: settings, focus, the count field and
// the way between the screens.

#include "nullfixture.h"

#include "platform/core/looks.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"

#include <doctest/doctest.h>

// setUpScreens creates the screens on its first call only and leaves the settings alone, so the
// defaults checked here must also survive whatever cases ran earlier in the same process. That is
// why cases that change the count put "30" back at their end.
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
    // The two combinations between them make each button of both radio pairs the checked one once.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        chooseSettings(c.hard, c.latin, "30");
        Form2->SpinEdit1->setFocus();
        // The stops after the count field, in Tab order; the fourth press has to come back to
        // where the walk began.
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
        // The walk ended on the count field, so one step back has to wrap round to the music box.
        null::pressKey(null::Key::BackTab);
        CHECK(Form2->CheckBox1->hasFocus());
    }
    CHECK_FALSE(Form2->Memo1->hasFocus());
}

TEST_CASE("the controls sit where they belong")
{
    setUpScreens();
    struct Place {
        const platform::Control *control;
        platform::Rect bounds;
    };
    // Bounds read left, top, width, height: the count field's 41 and 22 are its size, not its
    // right and bottom edges.
    const Place places[] = {
        {Form2->SpinEdit1.get(), {304, 400, 41, 22}},     {Form2->Memo1.get(), {144, 160, 313, 153}},
        {Form2->GroupBox1.get(), {152, 320, 129, 65}},    {Form2->GroupBox2.get(), {288, 320, 129, 65}},
        {Form2->CheckBox1.get(), {200, 432, 145, 17}},    {Form2->Image5.get(), {472, 152, 192, 182}},
        {Form2->SpeedButton1.get(), {464, 344, 196, 24}}, {Form2->SpeedButton3.get(), {464, 384, 196, 24}},
        {Form2->SpeedButton2.get(), {464, 424, 196, 24}},
    };
    for (const Place &place : places) {
        const platform::Rect bounds = place.control->geometry();
        // The rows carry no names, so a failing one is recognised by its position.
        CAPTURE(bounds.left);
        CAPTURE(bounds.top);
        CHECK(bounds == place.bounds);
    }
    CHECK(Form2->Label1->text() == "Количество букв");
    const std::vector<std::string> description = Form2->Memo1->lines();
    // Required rather than checked, because front() and back() below are undefined on an empty
    // vector.
    REQUIRE(description.size() == 8);
    CHECK(description.front() == "   Клавиатурный тренажер поможет вам быстро ");
    CHECK(description.back() == "   Теперь тренажер поддерживает и кириллицу.");
    // The frame is drawn at its own size, never scaled.
    CHECK(Form2->Image1->left() == 0);
    CHECK(Form2->Image1->top() == 0);
    CHECK_FALSE(Form2->Image1->isStretched());
}

// Count, the level's checked button, the character set's checked button, music, round again;
// the same backwards; from wherever the focus was, the description included.
TEST_CASE("the focus order follows the checked buttons, whatever was clicked before")
{
    struct Case {
        const char *name;
        bool hard;
        bool latin;
        // Count and Music are stops in the Tab cycle; Description is focusable by a click but is
        // not one of the stops.
        enum { Count, Description, Music } start;
    };
    const Case cases[] = {
        {"untouched", false, false, Case::Count},
        {"hard and latin clicked", true, true, Case::Count},
        {"hard clicked", true, false, Case::Count},
        {"latin clicked", false, true, Case::Count},
        {"from the description", true, true, Case::Description},
        {"from music", true, false, Case::Music},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        setUpScreens();
        // The non-default ones clicked first, so clicked buttons that end up unchecked exist too.
        null::click(*Form2->RadioButton1);
        null::click(*Form2->RadioButton4);
        // Settles each pair on the case's choice. Where the case wants the default, the button
        // clicked just before ends up unchecked; otherwise the same button is simply clicked
        // twice.
        null::click(c.hard ? *Form2->RadioButton1 : *Form2->RadioButton2);
        null::click(c.latin ? *Form2->RadioButton4 : *Form2->RadioButton3);
        // Two clicks leave the music setting as it was, yet the box has been clicked like the
        // others.
        null::click(*Form2->CheckBox1);
        null::click(*Form2->CheckBox1);

        const std::vector<const platform::Control *> order = {
            Form2->SpinEdit1.get(),
            c.hard ? Form2->RadioButton1.get() : Form2->RadioButton2.get(),
            c.latin ? Form2->RadioButton4.get() : Form2->RadioButton3.get(),
            Form2->CheckBox1.get(),
        };
        // Both directions run on the same clicked state; the switch below places the focus afresh
        // for each.
        for (const bool forward : {true, false}) {
            CAPTURE(forward);
            // Position in order of the control that has the focus; -1 means the focus is on
            // something outside the cycle.
            int index = -1;
            switch (c.start) {
            case Case::Count:
                Form2->SpinEdit1->setFocus();
                index = 0;
                break;
            case Case::Description:
                null::click(*Form2->Memo1);
                REQUIRE(Form2->Memo1->hasFocus());
                break;
            case Case::Music:
                Form2->CheckBox1->setFocus();
                index = 3;
                break;
            }
            const int size = int(order.size());
            // One press more than there are stops, so the wrap is crossed from every start. From
            // the count field forward the indices are 1, 2, 3, 0, 1; backward they are 3, 2, 1, 0,
            // 3.
            for (int i = 0; i < size + 1; ++i) {
                // From outside the cycle, Tab enters at the first stop and BackTab at the last.
                // Stepping back adds size - 1 rather than subtracting 1, so the remainder never
                // goes negative: from 0 it is (0 + 3) % 4 = 3.
                index = index < 0 ? (forward ? 0 : size - 1) : (index + (forward ? 1 : size - 1)) % size;
                null::pressKey(forward ? null::Key::Tab : null::Key::BackTab);
                CHECK(order[size_t(index)]->hasFocus());
            }
        }
    }
    chooseSettings(false, false, "30");
}

TEST_CASE("a hidden group box is no Tab stop, though its buttons are not hidden themselves")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    Form2->GroupBox1->hide();
    Form2->SpinEdit1->setFocus();
    null::pressKey(null::Key::Tab);
    // The result is kept and the box shown again before the check, because the screens are shared
    // and setUpScreens does not bring a hidden group back. With the level's group skipped, the
    // next stop after the count is the character set's checked button.
    const bool skipped = Form2->RadioButton3->hasFocus();
    Form2->GroupBox1->show();
    CHECK(skipped);
}

TEST_CASE("each radio pair keeps exactly one checked")
{
    setUpScreens();
    // The default button comes first in each pair. The loop clicks it last, so the menu is left
    // with its default level and character set.
    const std::pair<platform::RadioButton *, platform::RadioButton *> pairs[] = {
        {Form2->RadioButton2.get(), Form2->RadioButton1.get()},
        {Form2->RadioButton3.get(), Form2->RadioButton4.get()},
    };
    for (const auto &[first, second] : pairs) {
        null::click(*second);
        CHECK(second->isChecked());
        CHECK_FALSE(first->isChecked());
        null::click(*first);
        CHECK(first->isChecked());
        CHECK_FALSE(second->isChecked());
    }
}

TEST_CASE("leaving the menu and coming back changes nothing, the focus included")
{
    setUpScreens(); // music off, where it starts on
    // Latin and a count of 7 both differ from the defaults, so a menu that reset itself on being
    // shown again would be caught. The click also gives this button the focus; setting the text
    // below must not take it away.
    null::click(*Form2->RadioButton4);
    Form2->SpinEdit1->setText("7");
    REQUIRE(Form2->RadioButton4->hasFocus());
    // The handlers are called directly here: menu to tutorial, back to the menu, on to the game
    // screen and back again.
    Form2->Image4Click();
    CHECK(Form3->isVisible());
    CHECK_FALSE(Form2->isVisible());
    Form3->Button1Click();
    Form2->Button2Click();
    CHECK(Form1->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK_FALSE(Form3->isVisible());
    Form1->Image4Click();
    CHECK(Form2->isVisible());
    CHECK(Form2->RadioButton4->isChecked());
    CHECK_FALSE(Form2->CheckBox1->isChecked());
    CHECK(Form2->SpinEdit1->text() == "7");
    CHECK(Form2->RadioButton4->hasFocus());
    chooseSettings(false, false, "30");
}

TEST_CASE("the count typed in the field is the round's count; a letter is refused with the bell")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    // Arriving by Tab selects the whole text, so the typed 7 replaces "30"; with the caret merely
    // at the end it would give "307".
    Form2->CheckBox1->setFocus();
    null::pressKey(null::Key::Tab);
    REQUIRE(Form2->SpinEdit1->hasFocus());
    null::typeText("7");
    CHECK(Form2->letterCount() == 7);
    // The bell count runs on across cases, so only the difference from here means anything.
    const int beeps = null::beeps();
    // One character of two UTF-8 bytes: it must ring the bell once, not once for each byte.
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
    // Besides putting the default level back, this shows that a click moves the check as the key
    // did.
    null::click(*Form2->RadioButton2);
    CHECK(Form2->RadioButton2->isChecked());
    CHECK_FALSE(Form2->RadioButton1->isChecked());
}

TEST_CASE("the menu's controls show over its frame picture: the checked levels' dots in yellow")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    // A radio button's dot is 4 pixels across, 4 right of its left and in the middle of its height.
    const auto dotOf = [](const platform::RadioButton &button) {
        // A radio button's geometry is relative to its group box, so the box's offset is added to
        // reach screen coordinates. The box is fixed to GroupBox1, so this works for the level's
        // pair only. An x of left + 5 falls inside the dot, which spans left + 4 to left + 7.
        const platform::Rect group = Form2->GroupBox1->geometry(), r = button.geometry();
        return shownPixel(*Form2, platform::Point{group.left + r.left + 5, group.top + r.top + r.height / 2});
    };
    CHECK(dotOf(*Form2->RadioButton2) == platform::Colour{0xFF, 0xFF, 0x00});
    CHECK(dotOf(*Form2->RadioButton1) == platform::Colour{0, 0, 0});
    chooseSettings(true, false, "30");
    CHECK(dotOf(*Form2->RadioButton1) == platform::Colour{0xFF, 0xFF, 0x00});
    CHECK(dotOf(*Form2->RadioButton2) == platform::Colour{0, 0, 0});
}

TEST_CASE("ДАЛЬШЕ shows the game screen before hiding the menu, then draws the star field")
{
    setUpScreens();
    // Drops what earlier cases drew on the game screen, so the count below covers this one switch.
    null::clearDrawCalls(*Form1);
    null::click(*Form2->SpeedButton1);
    CHECK(Form1->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK(null::activeScreen() == Form1);
    int stars = 0;
    // Counts single-pixel draws only, one for each star; other kinds of drawing on the screen add
    // nothing.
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
    // A focus other than the count field, so that its return below cannot be mistaken for the
    // menu's starting focus.
    Form2->CheckBox1->setFocus();
    null::click(*Form2->SpeedButton3);
    CHECK(Form3->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK_FALSE(Form3->Memo1->lines().empty());
    // The tutorial's text is not a Tab stop, just as the menu's description is not.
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

    // Each setUpScreens clears the exit request, so every block has to raise its own and none
    // passes on the one before.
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
    // The list was emptied by the setUpScreens just above, so this speaks for the close on the
    // game screen.
    CHECK(null::errorBoxes().empty());
}

TEST_CASE("a picture button shows raised under the pointer, sunken while held over it, and flat otherwise")
{
    setUpScreens();
    const platform::PictureButton &button = *Form2->SpeedButton1;
    const platform::Rect r = button.geometry();
    const platform::Point topLeft{r.left, r.top};
    // right() and bottom() lie one past the last pixel: for the bounds 464, 344, 196, 24 this is
    // the point 659, 367.
    const platform::Point bottomRight{r.right() - 1, r.bottom() - 1};
    // The flat look has no fixed colours to compare with, so it is sampled from the screen before
    // the pointer is moved.
    const platform::Colour flatTopLeft = shownPixel(*Form2, topLeft);
    const platform::Colour flatBottomRight = shownPixel(*Form2, bottomRight);
    const platform::Colour raised[] = {platform::looks::highlight, platform::looks::shadow};
    const platform::Colour sunken[] = {platform::looks::shadow, platform::looks::highlight};
    const platform::Colour flat[] = {flatTopLeft, flatBottomRight};
    // If the flat corner already had an edge colour, flat could not be told from raised or sunken,
    // and the steps would prove nothing.
    REQUIRE(flatTopLeft != platform::looks::highlight);
    REQUIRE(flatTopLeft != platform::looks::shadow);
    // Relative to the button, unlike the two corners above, which are screen coordinates; away
    // lies 30 pixels left of it.
    const platform::Point over{r.width / 2, r.height / 2};
    const platform::Point away{-30, r.height / 2};
    struct Step {
        const char *what;
        std::function<void()> act;
        const platform::Colour *expected;
    };
    // Each step starts from the state the one before left, so the order matters: the press made in
    // the second lasts until the release in the sixth.
    const Step steps[] = {
        {"the pointer over it", [&] { null::moveOn(button, over); }, raised},
        {"the left button held over it", [&] { null::pressOn(button, over); }, sunken},
        {"held, the pointer away", [&] { null::moveOn(button, away); }, flat},
        {"held, the pointer back", [&] { null::moveOn(button, over); }, sunken},
        {"held, the pointer out of the window", [&] { null::leave(*Form2); }, flat},
        {"released away", [&] { null::releaseOn(button, away); }, flat},
        {"the pointer over it again", [&] { null::moveOn(button, over); }, raised},
        {"the pointer away again", [&] { null::moveOn(button, away); }, flat},
    };
    for (const Step &step : steps) {
        CAPTURE(step.what);
        step.act();
        CHECK(shownPixel(*Form2, topLeft) == step.expected[0]);
        CHECK(shownPixel(*Form2, bottomRight) == step.expected[1]);
    }
    // The release happened off the button, so it must not count as a click, which would have
    // opened the game screen and hidden the menu.
    CHECK(Form2->isVisible());
}
