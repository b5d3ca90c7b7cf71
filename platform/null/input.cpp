// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Input put in by tests, delivered to the shared controls as a window system would.

#include "platform/controls/input.h"
#include "platform/core/utf8.h"
#include "platform/null/inject.h"
#include "platform/control.h"
#include "platform/screen.h"

namespace platform::null {

namespace {

// Enter leaves the switch for the return below it, so a value outside the enumerators would also
// come out as Enter.
controls::Key keyOf(Key key)
{
    switch (key) {
    case Key::Tab:
        return controls::Key::Tab;
    case Key::BackTab:
        return controls::Key::BackTab;
    case Key::Up:
        return controls::Key::Up;
    case Key::Down:
        return controls::Key::Down;
    case Key::Left:
        return controls::Key::Left;
    case Key::Right:
        return controls::Key::Right;
    case Key::Space:
        return controls::Key::Space;
    case Key::Enter:
        break;
    }
    return controls::Key::Enter;
}

// Adds the control's top left corner on its screen: with the corner at (40, 30), the point (5, 2)
// becomes (45, 32). The point is not clipped to the control, so one outside its bounds stays
// outside.
Point onScreen(const Control &control, Point inControl)
{
    const Rect r = controls::screenRect(control);
    return Point{r.left + inControl.x, r.top + inControl.y};
}

} // namespace

void pressKey(Key key)
{
    // With no visible screen the key is dropped.
    if (Screen *screen = activeScreen())
        controls::keyPressed(*screen, keyOf(key));
}

void typeText(const std::string &text)
{
    for (const char32_t c : decodeUtf8(text)) {
        // Asked again for each character, because handling one may show or hide a screen; the rest
        // of the text then goes to the screen active by then.
        if (Screen *screen = activeScreen())
            controls::typed(*screen, c);
    }
}

void pressAt(Screen &screen, Point at) { controls::pointerPressed(screen, at); }

void moveTo(Screen &screen, Point at) { controls::pointerMoved(screen, at); }

void releaseAt(Screen &screen, Point at) { controls::pointerReleased(screen, at); }

void leave(Screen &screen) { controls::pointerLeft(screen); }

void pressOn(const Control &control, Point inControl) { pressAt(control.screen(), onScreen(control, inControl)); }

void moveOn(const Control &control, Point inControl) { moveTo(control.screen(), onScreen(control, inControl)); }

void releaseOn(const Control &control, Point inControl) { releaseAt(control.screen(), onScreen(control, inControl)); }

void clickAt(const Control &control, Point inControl)
{
    // The control must outlive the press: the release reads its rectangle afresh, and so follows a
    // control that the press moved.
    pressOn(control, inControl);
    releaseOn(control, inControl);
}

void click(const Control &control)
{
    const Rect r = controls::screenRect(control);
    // Halves round down: a 75 by 25 control is clicked at (37, 12).
    clickAt(control, Point{r.width / 2, r.height / 2});
}

void requestClose(Screen &screen) { controls::closeRequested(screen); }

accessible::Description describe(const Control &control) { return controls::describe(control); }

void doAccessibleAction(const Control &control, accessible::Action action)
{
    controls::doAction(const_cast<Control &>(control), action);
}

} // namespace platform::null
