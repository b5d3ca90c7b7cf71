// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/drawingsurface.h"
#include "platform/types.h"

#include <memory>
#include <vector>

namespace platform {

class Control;
class ScreenImpl;

// A top-level screen: borderless, covering the whole display, black, captioned "Korvalen",
// hidden until showScreen(). The first screen created is the main screen.
class Screen {
public:
    Screen();
    virtual ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    static Screen *mainScreen();

    // Runs FormShow (an error there goes to the error box), then puts the screen on the display.
    // Does nothing while the screen is visible.
    void showScreen();
    // Takes the screen off the display.
    void hideScreen();
    // Hides the screen; for the main screen, instead asks the program to end once the running
    // action has returned (the screen stays visible until then).
    void closeScreen();
    bool isVisible() const;

    // The client area's size in 96-dpi pixels.
    int clientWidth() const;
    int clientHeight() const;
    // The screen's own colour, black.
    Colour colour() const { return Colour{0, 0, 0}; }

    // Direct drawing on the screen, wiped wherever the screen repaints.
    DrawingSurface &canvas() { return m_drawing; }
    // Repaints an area from the controls, wiping direct drawing there.
    void invalidate(const Rect &rect);

    // The order in which Tab and Shift+Tab move the focus, cycling. A GroupBox in the
    // list stands for its checked radio button (its first one when none is checked).
    // Controls left out never take the focus from the keyboard.
    void setFocusOrder(const std::vector<Control *> &order);

protected:
    // Runs every time the screen goes from hidden to visible, before it appears.
    virtual void FormShow() { }
    // The window system's request to close the screen (Alt+F4, the task bar).
    virtual void closeRequested() { closeScreen(); }

private:
    friend class ScreenImpl;
    // The backend reaches its state through this, declared in its own private header.
    friend ScreenImpl &implOf(const Screen &screen);
    std::unique_ptr<ScreenImpl> d;
    DrawingSurface m_drawing;
};

} // namespace platform
