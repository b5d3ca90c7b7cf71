// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared state behind platform::Screen.

#include "platform/controls/backend.h"
#include "platform/core/focusrule.h"
#include "platform/screen.h"

#include <memory>
#include <vector>

namespace platform {

class ScreenImpl {
public:
    explicit ScreenImpl(Screen &screen) : screen(screen) { }

    void addControl(Control *control) { controls.push_back(control); }
    void removeControl(Control *control);
    std::vector<FocusStop> focusStops() const;
    // Tab or Shift+Tab.
    void moveFocus(bool forwards);
    // Gives the focus to control, as the window system does (selecting a count field's text).
    void focus(Control *control);
    void restoreFocus();
    // hidden was just hidden: the focus in it moves on along the order, or leaves every control.
    void controlHidden(const Control &hidden);
    // Paints the area anew from the controls (on a shown screen), wiping direct drawing there.
    void repaint(const Rect &area);
    void closeRequested();
    // The topmost control under a point: windowed ones above graphic ones, later above earlier.
    Control *controlAt(Point at) const;

    Screen &screen;
    std::unique_ptr<controls::Window> window;
    bool visible = false;
    std::vector<Control *> controls; // in creation order
    std::vector<Control *> focusOrder;
    Control *focused = nullptr;
    FocusMemory memory;
    Control *pressed = nullptr; // under the left button since its press
    Control *hovered = nullptr; // the picture button under the pointer
};

inline ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

} // namespace platform
