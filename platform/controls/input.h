// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a backend tells the shared controls: the window system's input, its paint requests and
// its close requests, and what an accessibility bridge reads and calls. Every entry runs the
// program's actions through runGuarded, so no exception leaves it.

#include "platform/controls/backend.h"
#include "platform/core/accessible.h"
#include "platform/types.h"

#include <string>
#include <vector>

namespace platform::controls {

enum class Key { Tab, BackTab, Up, Down, Left, Right, Space, Enter, Backspace, Delete, Home, End, Escape };

// A key pressed on a screen's window, for the control with the focus (Tab and Shift+Tab for
// the screen when no control has it). False when nothing used it.
bool keyPressed(Screen &screen, Key key);
// A character typed (a printable one; Backspace and the rest come as keys).
void typed(Screen &screen, char32_t character);

// The left button, in client coordinates (96-dpi pixels); the pointer leaving the window.
void pointerPressed(Screen &screen, Point at);
void pointerMoved(Screen &screen, Point at);
void pointerReleased(Screen &screen, Point at);
void pointerLeft(Screen &screen);

// The window system's request to close the screen (Alt+F4, the task bar).
void closeRequested(Screen &screen);
// The client area changed size: pictures that fill it follow, and all of it is painted anew.
void resized(Screen &screen);

// Paints area of the screen from its controls onto canvas, over the screen's colour: graphic
// controls in creation order, the windowed ones above them all (native edits are the backend's).
void paintArea(const Screen &screen, Canvas &canvas, const Rect &area);

// A native edit's text changed by the user (typed, pasted, an input method); the shared rules
// apply (an upper-case box's capitals) and the text it must show is returned.
std::string editChanged(Control &edit, const std::string &text);
// The window system gave the focus to a control's native edit (a click on it).
void nativeFocus(Control &control);

// The controls of a screen in creation order, the one with the focus, and the topmost shown
// control at a point (windowed above graphic, later above earlier).
const std::vector<Control *> &controlsOf(const Screen &screen);
Control *focusedControl(const Screen &screen);
Control *controlAt(const Screen &screen, Point at);
// A control's rectangle in its screen's client area (a radio button's bounds are its group's).
Rect screenRect(const Control &control);

// What a screen reader is told about a control, and an action called as a screen reader calls
// it (one the control does not offer does nothing).
accessible::Description describe(const Control &control);
void doAction(Control &control, accessible::Action action);

} // namespace platform::controls
