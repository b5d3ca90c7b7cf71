// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared controls before a screen reader: the controls the shared layer draws get one
// QAccessible interface each, built from controls::describe (role, name, value, states,
// actions), children of their screen window's interface; the native edits are Qt's own.

class QWidget;

namespace platform {
class Control;
class Screen;
} // namespace platform

namespace platform::qt {

// Makes each screen window's interface the one that holds its drawn controls; before the first
// window is made.
void installScreenFactory();

// Tells a screen reader that the controls of a screen showed or hid with its window. Qt tells
// it only of the window, and one that first read them hidden would keep them as not showing
// and not visible: Orca's flat review would find nothing there.
void tellShownWithWindow(const Screen &screen, bool shown);

// The shared focus moved to control (nullptr: to no control); a drawn control's description
// may have changed (what changed is told).
void tellFocusMoved(Control *control);
void tellStateChanged(Control &control);
// The control is about to go: its interface goes with it.
void forgetAccessible(const Control &control);

} // namespace platform::qt
