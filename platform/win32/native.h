// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: helpers shared by its controls.

#include "platform/types.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view text);

HINSTANCE instance();

// The dots per inch of the monitor a window is on (96 before it has one).
UINT dpiOf(HWND window);
// A length of the 96-dpi layout in device pixels at the given dpi.
inline int scaled(int px, UINT dpi) { return MulDiv(px, static_cast<int>(dpi), 96); }
// And back: device pixels to the 96-dpi layout.
inline int unscaled(int px, UINT dpi) { return MulDiv(px, 96, static_cast<int>(dpi)); }

// A font by face and pixel height at 96 dpi, scaled to dpi. The caller deletes it.
HFONT createFont(std::string_view face, int px, bool bold, UINT dpi);

// A colour as GDI takes it.
inline COLORREF toColorRef(Colour c) { return RGB(c.r, c.g, c.b); }

// The message of the last Win32 failure, for an error text.
std::string lastErrorText();

// COM on this thread (apartment-threaded), started on first use, for the accessibility
// bridge only: a sighted player's run never starts it.
void startCom();
// A function of a system DLL loaded on first use, or nullptr where this Windows lacks it.
void *systemFunction(const wchar_t *dll, const char *name);
// A BSTR of the text (oleaut32, loaded at run time); nullptr when out of memory.
BSTR newBstr(std::wstring_view text);
void freeBstr(BSTR text);

} // namespace platform::win32
