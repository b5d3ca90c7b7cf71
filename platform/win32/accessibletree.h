// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: the screen window's accessible object, which adds the graphic
// controls a screen reader must find (picture buttons, the counter) to the window's children.

#include <windows.h>

namespace platform {

class ScreenImpl;

namespace win32 {

// Posted to a screen window by a screen reader's default action: lp is the GraphicImpl to run.
constexpr UINT defaultActionMessage = WM_APP + 0x100;

// The answer to WM_GETOBJECT for OBJID_CLIENT on a screen window, or 0 to leave it to
// DefWindowProc (where the accessibility DLL is missing).
LRESULT clientAccessible(ScreenImpl &screen, WPARAM wp);

} // namespace win32

} // namespace platform
