// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The web backend's state behind platform::Screen. Screens share the page's canvas: the
// screen shown last is the one on it.

#include "platform/core/focusrule.h"
#include "platform/screen.h"
#include "platform/web/controlimpl.h"

#include <vector>

namespace platform {

class ScreenImpl {
public:
    explicit ScreenImpl(Screen &screen) : screen(screen) { }

    Screen &screen;
    bool visible = false;
    std::vector<ControlImpl *> controls;
    std::vector<Control *> focusOrder;
    FocusMemory focus;
    ControlImpl *focused = nullptr;
    ControlImpl *hovered = nullptr;
    ControlImpl *pressed = nullptr;

    // Whether this screen is the one on the canvas.
    bool onTop() const;
    // Repaints an area (client pixels) from the controls at the next display frame, wiping
    // direct drawing there; direct drawing first paints what waits (paintPending).
    void invalidate(const Rect &rect);
    // Repaints an area from the controls now.
    void paintArea(const Rect &rect) const;
    void paintAll() { invalidate({0, 0, screen.clientWidth(), screen.clientHeight()}); }

    std::vector<FocusStop> focusStops() const;
    void setFocus(ControlImpl *control);
    bool moveFocus(bool forwards);
    void restoreFocus();
    // hidden, which held the focus, was just hidden: the focus moves on along the order, or
    // leaves every control.
    void controlHidden(const Control &hidden);
    void remove(ControlImpl *control);

    // Input from the page, in client pixels.
    void keyPressed(const KeyPress &key);
    void mousePressed(Point at, int button);
    void mouseReleased(Point at, int button);
    void mouseMoved(Point at);
    void mouseLeft();
    // A request to close the screen, the screen's to answer.
    void closeRequested();

    // The topmost shown control at a point, or nullptr.
    ControlImpl *controlAt(Point at) const;
};

inline ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

// The screens on the canvas, the last shown last.
std::vector<ScreenImpl *> &shownScreens();
// Controls that want tick() at every turn of the loop (a held arrow).
std::vector<ControlImpl *> &tickingControls();
// The page asked the program to end.
bool &endRequested();
// Paints the areas invalidated since the last frame, on the screen on top.
void paintPending();

} // namespace platform
