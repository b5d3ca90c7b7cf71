// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the keyboard focus goes on a screen, apart from the window system: the Tab cycle
// over the focus order and the control a screen gives the focus to when it is shown.

#include <functional>
#include <vector>

namespace platform {

class Control;

// One entry of a screen's focus order, as the backend sees it now.
struct FocusStop {
    // The control that takes the focus for the entry: the entry itself, or for a group box
    // its checked radio button (its first one when none is checked); nullptr for none.
    Control *control = nullptr;
    // Shown and enabled.
    bool available = false;
};

// The stops of a focus order: each entry stands for itself, a group box for its checked radio
// button, or its first one among controls (in creation order) when none is checked. A stop is
// available when its entry and the stop are shown and nativelyFocusable says the native
// control can take the focus now (it exists and is enabled).
std::vector<FocusStop> focusStopsOf(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                                    const std::function<bool(const Control &)> &nativelyFocusable);

// The stop Tab (forwards) or Shift+Tab (backwards) moves the focus to from the stop at
// index current (-1 when the focus is outside the order): the next available one, cycling.
// -1 when no stop is available.
int nextFocusStop(const std::vector<FocusStop> &stops, int current, bool forwards);

// The index of the stop holding control, or -1.
int focusStopOf(const std::vector<FocusStop> &stops, const Control *control);

// A screen's memory of its focus. The focus it had when it was last seen is the one it gets
// back when shown again; the focus moving about while the screen is hidden (the window
// system activating a hidden window moves it on) is not remembered.
class FocusMemory {
public:
    // The screen's own focus moved to control (nullptr: to no control of the screen).
    // Counts only while the screen is shown.
    void focusMoved(Control *control, bool screenShown);
    // A program's explicit choice, shown or hidden: control is the one to come back to.
    void choose(Control *control) { m_remembered = control; }
    // The control is going away.
    void forget(const Control *control);
    Control *control() const { return m_remembered; }

    // The control to focus as the screen is shown: the remembered one while it can take the
    // focus, otherwise the first available stop; nullptr for none.
    Control *focusOnShow(const std::vector<FocusStop> &stops, bool rememberedAvailable) const;

private:
    Control *m_remembered = nullptr;
};

// What a backend tells the focus rules about its native controls.
class FocusNative {
public:
    // The control's native control exists and is enabled.
    virtual bool canTakeFocus(const Control &control) const = 0;
    // The native control with the keyboard focus is the control's own or inside it (a group
    // box holds its buttons).
    virtual bool holdsFocus(const Control &control) const = 0;

protected:
    ~FocusNative() = default;
};

// The stops of order (see focusStopsOf) as native reports them.
std::vector<FocusStop> focusStopsOf(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                                    const FocusNative &native);

// The control the focus moves to when hidden, holding it, has just been hidden (hidden itself or a
// group box around the control holding it): the next available stop after hidden's entry in the
// order, cycling, as Tab would; nullptr for none, and the focus then leaves every control. A
// control outside the order passes the focus to the order's first available stop.
Control *focusAfterHiding(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                          const FocusNative &native, const Control &hidden);

// With a screen reader, a screen shown with no focus to restore (the tutorial's) gives the focus
// to its first shown memo, so the reader lands in the screen's text
// and reads it line by line with the arrow keys. nullptr when there is none.
Control *readingFocus(const std::vector<Control *> &controls, const FocusNative &native);

} // namespace platform
