// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the platform API promises, the same on every backend: each backend builds this file
// with its own driver (driver_<backend>.cpp).

#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "driver.h"

#include "platform/beep.h"
#include "platform/checkbox.h"
#include "platform/core/errorboxtext.h"
#include "platform/core/looks.h"
#include "platform/core/pictures.h"
#include "platform/editbox.h"
#include "platform/error.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "platform/spinfield.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Colour;
using platform::Look;
using platform::Point;
using platform::Rect;

namespace doctest {
// doctest calls this to spell out a colour when a check fails. The components come out in decimal,
// so `red` reads as "#255,0,0".
template <> struct StringMaker<Colour> {
    static String convert(const Colour &c)
    {
        // The temporary string lives until the end of the return statement, long enough for
        // doctest's String to copy the characters.
        return ("#" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b)).c_str();
    }
};
// The last two numbers are width and height, not the right and bottom edges: a 120 by 24 box at
// 10,10 prints as {10,10,120,24}.
template <> struct StringMaker<Rect> {
    static String convert(const Rect &r)
    {
        return ("{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + ","
                + std::to_string(r.height) + "}")
            .c_str();
    }
};
} // namespace doctest

namespace {

constexpr Colour black{0, 0, 0};
constexpr Colour white{0xFF, 0xFF, 0xFF};
constexpr Colour yellow{0xFF, 0xFF, 0x00};
constexpr Colour red{0xFF, 0x00, 0x00};
// The text colour is yellow and the background black, so the pixel checks below expect ticks, dots
// and focus frames in yellow and empty areas in black.
const Look look{{"MS Sans Serif", 11, false}, yellow, black};

// A screen whose notifications a test can answer with its own functions. Controls are declared
// after their screen in each test, so they are destroyed before it.
class TestScreen : public platform::Screen {
public:
    std::function<void()> onShow;
    // While this is empty the base class answers the request. Assigning a function, even one that
    // does nothing, replaces that answer altogether.
    std::function<void()> onCloseRequest;
    int closeRequests = 0;

    // Shows the screen and lets the window system settle.
    void present()
    {
        showScreen();
        driver::wait(20);
    }

protected:
    void FormShow() override
    {
        // Calling an empty std::function throws, and most tests leave this one unset.
        if (onShow)
            onShow();
    }
    void closeRequested() override
    {
        // Counted before the handler runs, so a handler that throws is still counted.
        ++closeRequests;
        if (onCloseRequest)
            onCloseRequest();
        else
            Screen::closeRequested();
    }
};

// A pixel where the backend keeps pixels; nothing to check elsewhere.
void checkPixel(const platform::Screen &screen, Point at, Colour expected)
{
    // An empty result means the backend keeps no pixels, and the check is skipped without failing.
    if (const auto shown = driver::pixel(screen, at)) {
        INFO("pixel at " << at.x << "," << at.y);
        CHECK(*shown == expected);
    }
}

// Unrelated to std::exception and platform::Error, so no handler for either type can catch it.
struct NotAnException { };

} // namespace

TEST_CASE("an edit box turns letters to capitals as typed, and a read-only one takes none")
{
    TestScreen screen;
    platform::EditBox edit(screen, Rect{10, 10, 120, 24}, look);
    edit.setUpperCase(true);
    screen.present();
    edit.setFocus();
    CHECK(edit.hasFocus());
    // The input mixes Latin, Cyrillic and a digit. The letter ё lies outside the contiguous а to я
    // range in Unicode, so a capitaliser that merely shifts that range would miss it.
    driver::typeText("abйё1");
    CHECK(edit.text() == "ABЙЁ1");
    edit.setReadOnly(true);
    driver::typeText("c");
    CHECK(edit.text() == "ABЙЁ1");
    // Read-only stops the user's typing, not the program's own changes: clear() still empties the
    // box.
    edit.clear();
    CHECK(edit.text().empty());
}

TEST_CASE("a check box toggles on Space and on a click, which also gives it the focus")
{
    TestScreen screen;
    platform::EditBox edit(screen, Rect{10, 40, 120, 24}, look);
    platform::CheckBox box(screen, "Музыка", Rect{10, 10, 145, 17}, look);
    screen.setFocusOrder({&edit, &box});
    screen.present();
    box.setFocus();
    driver::pressKey(driver::Key::Space);
    CHECK(box.isChecked());
    // The focus is moved away first; otherwise the check after the click could not tell whether
    // the click brought it back.
    edit.setFocus();
    driver::click(box, Point{6, 8});
    CHECK_FALSE(box.isChecked());
    CHECK(box.hasFocus());
    // The click has just cleared the box, so this shows that the program can set the state without
    // any input.
    box.setChecked(true);
    CHECK(box.isChecked());
}

TEST_CASE("radio buttons: one checked in a group; a click checks, arrow keys move check and focus")
{
    TestScreen screen;
    platform::GroupBox group(screen, " Уровень ", Rect{10, 10, 129, 65}, look);
    platform::RadioButton easy(group, "Легко", Rect{16, 16, 57, 17});
    platform::RadioButton hard(group, "Трудно", Rect{16, 40, 65, 17});
    // A new group has no checked button, and the answer is then a null pointer.
    CHECK(group.checkedButton() == nullptr);
    easy.setChecked(true);
    CHECK(group.checkedButton() == &easy);
    CHECK(group.look() == look);
    // The group itself is the stop in the focus order; its buttons are not listed.
    screen.setFocusOrder({&group});
    screen.present();

    // The point is relative to the control, not to the screen: 6,8 falls on the round at the
    // button's left.
    driver::click(hard, Point{6, 8});
    CHECK(hard.isChecked());
    CHECK_FALSE(easy.isChecked());
    CHECK(hard.hasFocus());
    // One key press does three things: it checks the neighbour, clears the button left behind and
    // moves the focus along.
    driver::pressKey(driver::Key::Up);
    CHECK(easy.isChecked());
    CHECK_FALSE(hard.isChecked());
    CHECK(easy.hasFocus());
    driver::pressKey(driver::Key::Down);
    CHECK(hard.isChecked());
    CHECK(hard.hasFocus());
}

TEST_CASE("Tab and Shift+Tab cycle the focus order, a group standing for its checked button")
{
    TestScreen screen;
    platform::EditBox edit(screen, Rect{10, 10, 120, 24}, look);
    platform::GroupBox group(screen, " Набор ", Rect{10, 40, 129, 65}, look);
    platform::RadioButton first(group, "Кириллица", Rect{8, 16, 113, 17});
    platform::RadioButton second(group, "Латиница", Rect{8, 40, 113, 17});
    platform::SpinField field(screen, Rect{10, 120, 41, 22}, look);
    platform::CheckBox box(screen, "Музыка", Rect{10, 150, 145, 17}, look);
    platform::MemoBox memo(screen, Rect{200, 10, 200, 100}, look);
    memo.setLines({"Описание"});
    // The second button is checked so that landing on it differs from simply landing on the
    // group's first button.
    second.setChecked(true);
    screen.setFocusOrder({&edit, &group, &field, &box});
    screen.present();
    edit.setFocus();

    driver::pressKey(driver::Key::Tab);
    CHECK(second.hasFocus());
    driver::pressKey(driver::Key::Tab);
    CHECK(field.hasFocus());
    driver::pressKey(driver::Key::Tab);
    CHECK(box.hasFocus());
    // The check box is the last stop, so Tab wraps to the edit box, and the Shift+Tab that follows
    // wraps back the other way.
    driver::pressKey(driver::Key::Tab);
    CHECK(edit.hasFocus());
    driver::pressKey(driver::Key::BackTab);
    CHECK(box.hasFocus());

    // doctest runs the whole test case again for each subcase, so controls hidden in this one are
    // shown again in the next.
    SUBCASE("a hidden control or group is passed over")
    {
        field.hide();
        driver::pressKey(driver::Key::BackTab);
        CHECK(second.hasFocus());
        box.setFocus();
        // With the spin field hidden too, only the edit box and the check box remain. Tab from the
        // check box wraps to the edit box, and the next Tab skips both hidden stops.
        group.hide();
        driver::pressKey(driver::Key::Tab);
        CHECK(edit.hasFocus());
        driver::pressKey(driver::Key::Tab);
        CHECK(box.hasFocus());
    }
    // The memo is not in the focus order, so there is no position to continue from and Tab starts
    // at the first stop.
    SUBCASE("a memo takes the focus on a click alone, and Tab leaves it for the order's first")
    {
        driver::click(memo, Point{20, 8});
        CHECK(memo.hasFocus());
        driver::pressKey(driver::Key::Tab);
        CHECK(edit.hasFocus());
    }
}

TEST_CASE("hiding the focused control moves the focus to the next stop of the order, or to none")
{
    TestScreen screen;
    platform::EditBox edit(screen, Rect{10, 10, 120, 24}, look);
    platform::GroupBox group(screen, " Набор ", Rect{10, 40, 129, 65}, look);
    platform::RadioButton first(group, "Кириллица", Rect{8, 16, 113, 17});
    platform::RadioButton second(group, "Латиница", Rect{8, 40, 113, 17});
    platform::CheckBox box(screen, "Музыка", Rect{10, 150, 145, 17}, look);
    first.setChecked(true);
    screen.setFocusOrder({&edit, &group, &box});
    screen.present();

    // A group hidden around the focused button: the order goes on after the group.
    first.setFocus();
    // The focus is on a button inside the group, not on the group itself, so hiding a parent has
    // to count as hiding the focused control.
    group.hide();
    driver::wait(20);
    CHECK_FALSE(first.hasFocus());
    CHECK(box.hasFocus());
    // From the order's last stop, round to its first.
    box.hide();
    // The group is still hidden here, so the search wraps past the end of the order and settles on
    // the edit box.
    driver::wait(20);
    CHECK_FALSE(box.hasFocus());
    CHECK(edit.hasFocus());
    // No stop left shown: no control keeps the focus, and keys reach no hidden control.
    edit.hide();
    // The check box is shown only after the edit box has gone, so at the moment of hiding no stop
    // was left. Showing a control does not by itself give it the focus.
    box.show();
    driver::wait(20);
    CHECK_FALSE(edit.hasFocus());
    CHECK_FALSE(box.hasFocus());
    // The check box would toggle on Space if it had the focus, so its staying clear shows that the
    // key reached nothing.
    driver::pressKey(driver::Key::Space);
    CHECK_FALSE(box.isChecked());
    // Tab gives a control shown again the focus.
    driver::pressKey(driver::Key::Tab);
    CHECK(box.hasFocus());
}

TEST_CASE("a screen shown again gives the focus back to the control that had it")
{
    TestScreen screen;
    TestScreen elsewhere;
    platform::EditBox edit(screen, Rect{10, 10, 120, 24}, look);
    platform::CheckBox box(screen, "Музыка", Rect{10, 40, 145, 17}, look);
    platform::EditBox outside(screen, Rect{200, 10, 120, 24}, look);
    screen.setFocusOrder({&edit, &box});
    box.setFocus(); // chosen while hidden
    screen.present();
    CHECK(box.hasFocus());
    driver::pressKey(driver::Key::Tab); // moved by the user, round to the first stop
    // REQUIRE ends the test here on failure, since the return of the focus means nothing if it
    // never moved.
    REQUIRE(edit.hasFocus());
    // Switched away and back, the shown screen first.
    elsewhere.present();
    // The other screen is already up at this point, and it is hidden again only after this one is
    // back.
    screen.hideScreen();
    screen.present();
    elsewhere.hideScreen();
    driver::wait(20);
    CHECK(edit.hasFocus());

    // So does a control outside the focus order that the program chose.
    outside.setFocus();
    REQUIRE(outside.hasFocus());
    elsewhere.present();
    screen.hideScreen();
    screen.present();
    elsewhere.hideScreen();
    driver::wait(20);
    CHECK(outside.hasFocus());
}

TEST_CASE("a count field: focus selects all, typing replaces it and takes only number characters, which rings its "
          "bell, Up and Down step")
{
    // Declared before the field that is given its address, so the bell outlives the field.
    struct CountingBell final : platform::Bell {
        int rings = 0;
        void ring() override { ++rings; }
    } bell;
    TestScreen screen;
    platform::EditBox edit(screen, Rect{10, 10, 120, 24}, look);
    platform::SpinField field(screen, Rect{304, 400, 41, 22}, look, &bell);
    field.setText("30");
    screen.setFocusOrder({&edit, &field});
    screen.present();
    edit.setFocus();
    // Arriving by Tab selects the whole "30", which is why typing "12" next leaves "12" and not a
    // mixture of both.
    driver::pressKey(driver::Key::Tab);
    REQUIRE(field.hasFocus());
    driver::typeText("12");
    CHECK(field.text() == "12");
    CHECK(bell.rings == 0);
    driver::typeText("x");
    CHECK(field.text() == "12");
    CHECK(bell.rings == 1);
    // A minus sign passes wherever it is typed: the filter looks at single characters, so "12-" is
    // accepted although it is not a number.
    driver::typeText("-");
    CHECK(field.text() == "12-");
    CHECK(bell.rings == 1);

    struct Step {
        const char *text;
        driver::Key key;
        const char *after;
    };
    // Text that is no number counts as 0, so "abc" steps up to 1. The 32-bit limits hold and do
    // not wrap round. A leading $ means hexadecimal: $10 is 16, and one step up writes 17 in
    // decimal.
    const Step steps[] = {
        {"7", driver::Key::Up, "8"},
        {"7", driver::Key::Down, "6"},
        {"abc", driver::Key::Up, "1"},
        {"2147483647", driver::Key::Up, "2147483647"},
        {"-2147483648", driver::Key::Down, "-2147483648"},
        {"$10", driver::Key::Up, "17"},
    };
    for (const Step &step : steps) {
        field.setText(step.text);
        driver::pressKey(step.key);
        CHECK(field.text() == step.after);
    }
    // The stepped number is selected: a digit typed now replaces it.
    driver::typeText("5");
    // The last step left "17" selected. Without the selection the digit would have been added to
    // it.
    CHECK(field.text() == "5");
}

TEST_CASE("a count field's arrows step on a release over them, and a held one repeats no earlier than 400 ms")
{
    TestScreen screen;
    platform::SpinField field(screen, Rect{304, 400, 41, 22}, look);
    screen.present();
    // The arrows fill a strip at the right edge of the 41-pixel field, and this x is the strip's
    // middle. With a height of 22, y 5 lies in the upper half and y 17 in the lower.
    const Point up{41 - platform::SpinField::arrowWidth / 2, 5};
    const Point down{41 - platform::SpinField::arrowWidth / 2, 17};
    const Point text{8, 11};

    field.setText("10");
    driver::click(field, up);
    CHECK(field.text() == "11");
    driver::click(field, down);
    // Two quick clicks must give two steps: 11 to 10, then 10 to 9.
    driver::click(field, down);
    CHECK(field.text() == "9");

    // The press alone steps nothing, and a release away from the arrows cancels it, so the value
    // stays at 9.
    driver::press(field, up);
    driver::release(field, text);
    CHECK(field.text() == "9");

    driver::press(field, up);
    // 300 ms is short of the first repeat, so only the release steps: 9 to 10.
    driver::wait(300);
    driver::release(field, up);
    CHECK(field.text() == "10");

    // Held 700 ms: the repeats due by then and the release's step. A loaded machine may hold
    // it longer than asked, and no repeat may come early, so the most steps follow from the
    // time the hold really took (a fake clock's wait takes none).
    const auto before = std::chrono::steady_clock::now();
    driver::press(field, down);
    driver::wait(700);
    driver::release(field, down);
    const auto tookMs
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    // A fake clock's wait takes almost no real time, so the 700 ms asked for is the least that is
    // assumed.
    const int heldMs = int(std::max<int64_t>(700, tookMs));
    // One repeat when the delay ends, one for each full interval after it, and one step for the
    // release. If the delay were 400 ms and the interval 100 ms, a 700 ms hold would allow 1 + 3 +
    // 1 = 5 steps.
    const int mostSteps = 1 + (heldMs - platform::SpinField::repeatDelayMs) / platform::SpinField::repeatIntervalMs + 1;
    const int value = std::stoi(field.text());
    // At least one repeat and the release must have stepped, so 10 has dropped to 8 or lower.
    CHECK(value <= 10 - 2);
    CHECK(value >= 10 - mostSteps);
}

TEST_CASE("a picture keeps its natural size, or follows the client area; a missing one is an error")
{
    TestScreen screen;
    platform::Picture picture(screen, "button_ok.bmp", Point{5, 6});
    const auto size = platform::builtInPictureSize("button_ok.bmp");
    // The size is an optional and is dereferenced next, so the test must stop here if the picture
    // is unknown.
    REQUIRE(size);
    CHECK(picture.geometry() == Rect{5, 6, size->first, size->second});
    CHECK_FALSE(picture.isStretched());
    picture.setStretched(true);
    CHECK(picture.isStretched());
    screen.present();
    picture.setFillsClientArea(true);
    CHECK(picture.fillsClientArea());
    // Filling the client area overrides both the position 5,6 and the natural size.
    CHECK(picture.geometry() == Rect{0, 0, screen.clientWidth(), screen.clientHeight()});
    // The error comes from the constructor itself, so no half-made picture is left on the screen.
    CHECK_THROWS_AS(platform::Picture(screen, "no_such_picture.jpg"), platform::Error);
}

TEST_CASE("a label is sized to its text")
{
    TestScreen screen;
    platform::Label label(screen, Point{20, 30}, "букв", look);
    // A copy, so it still holds the old size after the text changes.
    const Rect shortText = label.geometry();
    CHECK(shortText.left == 20);
    CHECK(shortText.top == 30);
    CHECK(shortText.height > 0);
    label.setText("Количество букв");
    CHECK(label.text() == "Количество букв");
    CHECK(label.geometry().width > shortText.width);
    CHECK(label.geometry().height == shortText.height);
}

TEST_CASE("a shape is a circle filled with its brush inside its bounds")
{
    TestScreen screen;
    platform::Shape ball(screen, Rect{100, 100, 40, 40});
    ball.setBrushColour(red);
    ball.setPenColour(black);
    CHECK(ball.brushColour() == red);
    CHECK(ball.penColour() == black);
    screen.present();
    checkPixel(screen, Point{120, 120}, red);
    // This point is inside the bounds but about 27 pixels from the centre 120,120, beyond the
    // radius of 20, so the background shows there.
    checkPixel(screen, Point{101, 101}, black);
    ball.setGeometry(Rect{200, 100, 40, 40});
    driver::wait(20);
    // The old place has to be repainted as well as the new one, or the ball would leave a trail.
    checkPixel(screen, Point{120, 120}, black);
    checkPixel(screen, Point{220, 120}, red);
}

TEST_CASE("direct drawing: a dashed line of 18 on and 6 off with opaque gaps, its last point left out, wiped by a "
          "repaint")
{
    TestScreen screen;
    // The circle's centre is 300,300 and its radius 400, so every point checked below lies on
    // white. Against white, a black gap can be told from one that was not painted.
    platform::Shape backdrop(screen, Rect{-100, -100, 800, 800});
    backdrop.setBrushColour(white);
    backdrop.setPenColour(white);
    screen.present();
    platform::DrawingSurface &canvas = screen.canvas();
    canvas.setPenStyle(platform::PenStyle::Dash);
    canvas.setPenWidth(1);
    canvas.setPenColour(yellow);
    canvas.moveTo(200, 300);
    canvas.lineTo(300, 300);
    driver::wait(10);
    // The pattern repeats every 24 pixels from x 200: on for 200 to 217, off for 218 to 223, on
    // again from 224 to 241.
    for (int x : {200, 210, 217, 224, 240})
        checkPixel(screen, Point{x, 300}, yellow);
    for (int x : {219, 222, 243})
        checkPixel(screen, Point{x, 300}, black);
    // The end point would be the fifth pixel of a dash (100 % 24 = 4), so white here means it was
    // left out and not that it fell in a gap.
    checkPixel(screen, Point{300, 300}, white);
    canvas.setPixel(50, 60, red);
    driver::wait(10);
    checkPixel(screen, Point{50, 60}, red);

    // Direct drawing is not remembered by the screen: the repaint puts the backdrop back and the
    // line and the pixel are gone.
    screen.invalidate(Rect{0, 0, 400, 400});
    driver::wait(20);
    checkPixel(screen, Point{200, 300}, white);
    checkPixel(screen, Point{50, 60}, white);
}

namespace {

// The pixel of a line at step along its longer axis: the one nearest the ideal line. Only steps
// where that pixel is unique are asked for, since rasterisers may break ties differently.
Point pixelAtStep(Point from, Point to, int step)
{
    // The longer axis moves one pixel at each step. The two points must differ, since this number
    // is the divisor below.
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    const auto along = [&](int a, int b) {
        const int twice = 2 * std::abs(b - a) * step;
        // A remainder of exactly `steps` means the ideal line passes midway between two pixels,
        // where rasterisers may differ.
        REQUIRE(twice % (2 * steps) != steps);
        // Rounds to the nearest in whole numbers. For the first laser line at step 9, y moves by 9
        // * 44 / 232, about 1.7: (792 + 232) / 464 gives 2.
        const int moved = (twice + steps) / (2 * steps);
        // The distance is rounded without its sign and the direction applied afterwards, so lines
        // going left or up round the same way as the others.
        return b < a ? a - moved : a + moved;
    };
    return Point{along(from.x, to.x), along(from.y, to.y)};
}

} // namespace

TEST_CASE("direct drawing: lines towards the lower left, as the laser's, start on their first point, leave out "
          "their last and start their dash there")
{
    TestScreen screen;
    platform::Shape backdrop(screen, Rect{-100, -100, 900, 800});
    backdrop.setBrushColour(white);
    backdrop.setPenColour(white);
    screen.present();
    platform::DrawingSurface &canvas = screen.canvas();
    canvas.setPenWidth(1);

    struct Case {
        std::string name;
        Point from, to;
        platform::PenStyle style;
    };
    // Every line runs left and down. In the shallow ones x is the longer axis, in the steep ones
    // y, so both ways of stepping are covered.
    const Case cases[] = {
        {"the laser's first line, shallow", {536, 160}, {304, 204}, platform::PenStyle::Dash},
        {"the laser's second line", {544, 166}, {313, 213}, platform::PenStyle::Dash},
        {"steep", {500, 250}, {461, 390}, platform::PenStyle::Dash},
        {"shallow, solid", {430, 20}, {250, 47}, platform::PenStyle::Solid},
        {"steep, solid", {200, 240}, {186, 371}, platform::PenStyle::Solid},
    };
    // The black lines stay on the backdrop from one case to the next. The five lines do not touch,
    // so none upsets another's checks for white.
    for (const Case &c : cases) {
        INFO(c.name);
        canvas.setPenStyle(c.style);
        canvas.setPenColour(yellow);
        canvas.moveTo(c.from.x, c.from.y);
        canvas.lineTo(c.to.x, c.to.y);
        driver::wait(10);
        const bool dashed = c.style == platform::PenStyle::Dash;
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        checkPixel(screen, c.from, yellow);
        // The step before the first point, beside it: nothing drawn there.
        checkPixel(screen, Point{c.from.x + 1, c.from.y}, white);
        checkPixel(screen, Point{c.from.x, c.from.y - 1}, white);
        // The steps sit on both sides of each change: 17 and 41 end a dash, 18 and 42 begin a gap,
        // 23 and 47 end one, 24 and 48 begin the next dash. The last one is the final pixel drawn.
        for (int step : {1, 2, 9, 17, 18, 20, 23, 24, 25, 41, 42, 47, 48, steps - 1}) {
            CAPTURE(step);
            // Solid lines are on throughout. In the dashed steep line, 140 steps long, the final
            // step 139 gives 139 % 24 = 19 and so falls in a gap.
            const bool on = !dashed || step % 24 < 18;
            checkPixel(screen, pixelAtStep(c.from, c.to, step), on ? yellow : black);
        }
        checkPixel(screen, c.to, white);
        // Drawn again in black, as the laser is painted out, it leaves no yellow.
        canvas.setPenColour(black);
        canvas.moveTo(c.from.x, c.from.y);
        canvas.lineTo(c.to.x, c.to.y);
        driver::wait(10);
        checkPixel(screen, c.from, black);
        // Step 9 was yellow in every case, while step 20 was a black gap in the dashed lines and
        // has to stay black.
        for (int step : {9, 20, steps - 1})
            checkPixel(screen, pixelAtStep(c.from, c.to, step), black);
        checkPixel(screen, c.to, white);
    }
}

TEST_CASE("direct drawing right after a shape moves lands over the shape's repaint, as the laser after a step")
{
    TestScreen screen;
    platform::Shape ball(screen, Rect{100, 100, 40, 40});
    ball.setBrushColour(red);
    ball.setPenColour(red);
    screen.present();
    // No wait follows, so the shape's repaint may still be pending when the line is drawn. A
    // repaint arriving later would wipe the line where it crosses the ball.
    ball.setGeometry(Rect{200, 100, 40, 40});
    platform::DrawingSurface &canvas = screen.canvas();
    canvas.setPenStyle(platform::PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColour(yellow);
    canvas.moveTo(110, 120);
    canvas.lineTo(250, 120);
    driver::wait(40);
    // The points lie in the ball's old place, between the two places, and twice inside the new
    // one.
    for (int x : {110, 160, 210, 230})
        checkPixel(screen, Point{x, 120}, yellow);
    // Beside the line, red shows that the ball was really repainted in its new place, and black
    // that its old place was cleared.
    checkPixel(screen, Point{210, 110}, red);
    checkPixel(screen, Point{110, 110}, black);
}

TEST_CASE("a group box draws an etched frame: a grey line with a white one inside")
{
    TestScreen screen;
    platform::GroupBox group(screen, "", Rect{10, 10, 129, 65}, look);
    screen.present();
    // The points are halfway along a side, away from the corners.
    checkPixel(screen, Point{10, 50}, Colour{0x80, 0x80, 0x80});
    checkPixel(screen, Point{11, 50}, white);
    // The bounds end at row 10 + 65 - 1 = 74. At the bottom the white line is the outer one, with
    // the grey just above it.
    checkPixel(screen, Point{60, 73}, Colour{0x80, 0x80, 0x80});
    checkPixel(screen, Point{60, 74}, white);
}

// The colour the shared look fills a control's point with, if a fill covers it.
std::optional<Colour> lookFill(const platform::looks::Drawing &drawing, Point at)
{
    std::optional<Colour> colour;
    // The loop does not stop at the first match: a later fill covers an earlier one, so the last
    // that contains the point decides.
    for (const auto &step : drawing)
        if (step.kind == platform::looks::Step::Kind::Fill && step.area.contains(at))
            colour = step.colour;
    return colour;
}

TEST_CASE("a check box's box is drawn to the pixel as the shared look says, with a tick when checked")
{
    namespace looks = platform::looks;
    TestScreen screen;
    const Rect bounds{10, 10, 145, 17};
    platform::CheckBox box(screen, "Музыка", bounds, look);
    screen.present();
    // Stands in for text measuring. The caption passed below is empty, so a size of zero does no
    // harm.
    const auto none = [](const std::string &) { return looks::Size{}; };
    for (const bool checked : {false, true}) {
        box.setChecked(checked);
        driver::wait(20);
        INFO("checked: " << checked);
        // The drawing starts at 0,0 in the control, so the bounds' left and top are added when its
        // points are looked up on the screen.
        const looks::Drawing drawing
            = looks::checkBox({bounds.width, bounds.height}, look, "", looks::ChoiceState{checked}, none);
        // The box: the 13 columns at the control's left, in every row of it.
        int compared = 0;
        for (int y = 0; y < bounds.height; ++y)
            for (int x = 0; x < 13; ++x)
                if (const auto expected = lookFill(drawing, Point{x, y})) {
                    checkPixel(screen, Point{bounds.left + x, bounds.top + y}, *expected);
                    ++compared;
                }
        // Guards against a comparison of nothing: if the look filled too few points in these
        // columns, the loop would pass without checking the box.
        CHECK(compared >= 13 * 13);
    }
    // The tick is in the text colour and only when checked.
    const looks::Drawing checkedBox
        = looks::checkBox({bounds.width, bounds.height}, look, "", looks::ChoiceState{true}, none);
    const looks::Drawing clearBox
        = looks::checkBox({bounds.width, bounds.height}, look, "", looks::ChoiceState{false}, none);
    // Compares the two drawings, not the screen, so it also runs where no pixels are kept. A pixel
    // yellow in both is not counted, which leaves the tick alone.
    int tickPixels = 0;
    for (int y = 0; y < bounds.height; ++y)
        for (int x = 0; x < 13; ++x)
            if (lookFill(checkedBox, Point{x, y}) == yellow && lookFill(clearBox, Point{x, y}) != yellow)
                ++tickPixels;
    CHECK(tickPixels > 0);
}

TEST_CASE("a focused check box frames its caption with dots in the text colour, and only while focused")
{
    TestScreen screen;
    const Rect bounds{10, 10, 145, 17};
    platform::CheckBox box(screen, "Музыка", bounds, look);
    platform::CheckBox other(screen, "Другая", Rect{10, 40, 145, 17}, look);
    screen.present();
    // The frame's left side runs one pixel left of the caption, which starts 4 pixels right of
    // the box: every other pixel of that column in the text colour, none next to another.
    const int column = bounds.left + platform::looks::captionLeft - 1;
    // Scans from top to bottom, so the rows come back in rising order, as the gap check below
    // needs.
    const auto dots = [&] {
        std::vector<int> rows;
        for (int y = bounds.top; y < bounds.bottom(); ++y)
            if (driver::pixel(screen, Point{column, y}) == yellow)
                rows.push_back(y);
        return rows;
    };
    // Without pixels the list of dots would be empty and the count check below would fail, so the
    // test ends here.
    if (!driver::pixel(screen, Point{column, bounds.top}))
        return;
    // The focus goes to the other box first, so the empty column shows that no frame is drawn
    // without it.
    other.setFocus();
    driver::wait(20);
    CHECK(dots().empty());
    box.setFocus();
    driver::wait(20);
    const std::vector<int> rows = dots();
    CHECK(rows.size() >= 4);
    // Dots two rows apart; only the last one may follow its neighbour, where the frame's height is even.
    for (size_t i = 1; i < rows.size(); ++i) {
        const int gap = rows[i] - rows[i - 1];
        INFO("row " << rows[i]);
        // Rows 10, 12, 14, 15 pass, while 10, 11, 13 fail because the close pair is not at the
        // end. The extra brackets are needed because doctest cannot take apart an expression with
        // ||.
        CHECK((gap == 2 || (gap == 1 && i + 1 == rows.size())));
    }
}

TEST_CASE("a radio button shows a dot in the text colour when checked")
{
    TestScreen screen;
    platform::GroupBox group(screen, "", Rect{10, 10, 129, 65}, look);
    // Positions inside a group count from the group's corner: 10 + 16 puts the button at 26,26 on
    // the screen.
    platform::RadioButton button(group, "Легко", Rect{16, 16, 57, 17});
    screen.present();
    // The button's round is 13 px across at its left, centred in its height.
    checkPixel(screen, Point{26 + 6, 26 + 8}, black);
    button.setChecked(true);
    driver::wait(20);
    checkPixel(screen, Point{26 + 6, 26 + 8}, yellow);
    // Column 14 lies just right of the 13-pixel round, so the dot must not have spread there.
    checkPixel(screen, Point{26 + 14, 26 + 8}, black);
}

TEST_CASE("a picture button runs its action on a left release over it and never takes the focus")
{
    TestScreen screen;
    platform::EditBox edit(screen, Rect{300, 10, 120, 24}, look);
    platform::PictureButton button(screen, "button_start.bmp", "НАЧАТЬ", Point{10, 10});
    int runs = 0;
    button.setAction([&] { ++runs; });
    CHECK(button.geometry() == Rect{10, 10, 196, 24});
    screen.present();
    edit.setFocus();
    driver::click(button, Point{20, 12});
    CHECK(runs == 1);
    CHECK(edit.hasFocus());
    CHECK_FALSE(button.hasFocus());
    // The release point is relative to the button and far outside its 196 by 24 pixels, so the
    // press comes to nothing.
    driver::press(button, Point{20, 12});
    driver::release(button, Point{300, 100});
    CHECK(runs == 1);
    // The program can run the action directly, with no mouse involved.
    button.click();
    CHECK(runs == 2);
}

TEST_CASE("the error box is captioned after the program's file and shows the message with a full stop")
{
    const auto boxes = driver::boxesShownBy([] { platform::showErrorBox("Файл не найден"); });
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].caption == platform::errorBoxCaption(driver::programFilePath()));
    // The expected caption comes from the same helper, so the check above would pass even if both
    // were empty.
    CHECK_FALSE(boxes[0].caption.empty());
    CHECK(boxes[0].text == "Файл не найден.");
}

TEST_CASE("the guard shows whatever is thrown through it, and the program carries on")
{
    struct Case {
        const char *name;
        std::function<void()> action;
        const char *shown; // nullptr: no box
    };
    // Only the two kinds of exception carry their own message, to which a full stop is added.
    // Everything else, even a thrown string, shows the general text.
    const Case cases[] = {
        {"nothing", [] {}, nullptr},
        {"the player's error", [] { throw platform::Error("Нет файла"); }, "Нет файла."},
        {"a standard exception", [] { throw std::runtime_error("сбой"); }, "сбой."},
        {"an int", [] { throw 42; }, "Неизвестная ошибка."},
        {"a class of its own", [] { throw NotAnException{}; }, "Неизвестная ошибка."},
        {"a string", [] { throw std::string("строка"); }, "Неизвестная ошибка."},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        bool returned = false;
        const auto boxes = driver::boxesShownBy([&] { returned = platform::runGuarded(c.action); });
        // The guard returns true only if the action ran to its end, so the result is false in
        // exactly the cases that show a box.
        CHECK(returned == (c.shown == nullptr));
        // Must hold before boxes[0] is read, and also checks that a quiet action shows no box.
        REQUIRE(boxes.size() == (c.shown ? 1u : 0u));
        if (c.shown)
            CHECK(boxes[0].text == c.shown);
    }
}

TEST_CASE("actions, show notifications and close requests run inside the guard")
{
    TestScreen screen;
    platform::PictureButton button(screen, "button_start.bmp", "НАЧАТЬ", Point{10, 10});
    button.setAction([] { throw 42; });
    screen.onShow = [] { throw NotAnException{}; };

    auto boxes = driver::boxesShownBy([&] { screen.present(); });
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].text == "Неизвестная ошибка.");
    // The failed notification is reported but does not stop the screen from appearing.
    CHECK(screen.isVisible());

    boxes = driver::boxesShownBy([&] { driver::click(button, Point{20, 12}); });
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].text == "Неизвестная ошибка.");

    // The handler replaces the base class's answer and throws before closing anything, so the
    // screen stays up.
    screen.onCloseRequest = [] { throw platform::Error("Не закрыть"); };
    boxes = driver::boxesShownBy([&] { driver::requestClose(screen); });
    REQUIRE(boxes.size() == 1);
    CHECK(boxes[0].text == "Не закрыть.");
    CHECK(screen.isVisible());
}

TEST_CASE("close rules: a request is the screen's to answer; closing hides a screen, or ends the loop for the main one")
{
    TestScreen main;
    TestScreen other;
    // The first screen made is the main one, so `main` has to be declared before `other`.
    REQUIRE(platform::Screen::mainScreen() == &main);
    main.present();
    other.present();

    // A handler that does nothing still counts as the answer, so the request leaves the screen
    // open.
    other.onCloseRequest = [] {};
    driver::requestClose(other);
    CHECK(other.closeRequests == 1);
    CHECK(other.isVisible());

    // Emptying the handler hands the next request to the base class, which hides a screen that is
    // not the main one.
    other.onCloseRequest = nullptr;
    driver::requestClose(other);
    CHECK(other.closeRequests == 2);
    CHECK_FALSE(other.isVisible());

    CHECK_FALSE(driver::endsTheLoop([&] {
        other.present();
        other.closeScreen();
    }));
    CHECK(driver::endsTheLoop([&] { main.closeScreen(); }));
    // Closing the main screen ends the loop but does not hide it, which is why it can be asked to
    // close once more below.
    CHECK(main.isVisible());
    CHECK(driver::endsTheLoop([&] { driver::requestClose(main); }));
}

int main(int argc, char **argv)
{
    // Held until main returns, so whatever the driver set up outlives the whole test run.
    const std::shared_ptr<void> application = driver::start(argc, argv);
    doctest::Context context(argc, argv);
    // The result is non-zero when a test fails, which is how the caller of the program learns of
    // it.
    return context.run();
}
