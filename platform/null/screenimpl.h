// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The null backend's state behind platform::Screen.

#include "platform/core/focusrule.h"
#include "platform/core/imagedecoder.h"
#include "platform/null/inject.h"
#include "platform/screen.h"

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
    // Records the repaint; on a shown screen, the area is painted anew from the controls when
    // the surface is next read or drawn on, as they then are.
    void repaint(const Rect &area);
    // The screen's pixels at the display's size, the areas due painted; a new size repaints a
    // shown screen whole.
    PixelImage &surface();
    void closeRequested();
    // The topmost control under a point: windowed ones above graphic ones, later above earlier.
    Control *controlAt(Point at) const;

    Screen &screen;
    bool visible = false;
    std::vector<Control *> controls; // in creation order
    std::vector<Control *> focusOrder;
    Control *focused = nullptr;
    FocusMemory memory;
    std::vector<null::DrawCall> drawn;
    PixelImage pixels;
    std::vector<Rect> pendingPaint;
    Control *pressed = nullptr; // under the left button since its press
};

inline ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

} // namespace platform
