// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: the screen window's accessible object (MSAA), whose children
// are the screen's shown controls as controls::describe tells them, and the WinEvents that
// tell a screen reader of their changes.

#include "platform/control.h"

#include <windows.h>

namespace platform::win32 {

class ScreenWindow;

// Posted to a screen window by a screen reader's action: wp is the accessible::Action, lp the
// Control, run from the loop as a click is.
constexpr UINT defaultActionMessage = WM_APP + 0x100;

// The answer to WM_GETOBJECT for OBJID_CLIENT on a screen window, or 0 to leave it to
// DefWindowProc (where the accessibility DLL is missing).
LRESULT clientAccessible(ScreenWindow &screen, WPARAM wp);

// The shared focus moved to a drawn control (nullptr: to none) on the screen.
void focusEvent(ScreenWindow &screen, const Control *control);
// What the control tells a screen reader may have changed.
void accessibleChange(ScreenWindow &screen, const Control &control);
// The screen is being shown: what its controls tell now is what a later change is told against
// (a control changed while the screen was hidden raises nothing when it shows).
void accessibleShown(ScreenWindow &screen);
// The control is about to go.
void accessibleGone(ScreenWindow &screen, const Control &control);

} // namespace platform::win32
