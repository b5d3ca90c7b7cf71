// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: the system's EDIT control for the edit and memo boxes, kept
// for input methods and the screen reader's own text object. The shared controls keep the
// state and the rules; what the user changes goes through controls::editChanged.

#include "platform/controls/backend.h"

#include <windows.h>

#include <memory>

namespace platform::win32 {

std::unique_ptr<controls::NativeEdit> makeNativeEdit(Control &control, const ControlImpl &state);

// A WM_COMMAND notification from the edit's window, sent to its screen's window.
void editNotification(Control &control, HWND edit, WORD code);
// WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC: the edit's look.
HBRUSH editColours(const Control &control, HDC dc);

} // namespace platform::win32
