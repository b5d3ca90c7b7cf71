// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: draws the shared descriptions of the controls' looks with GDI.

#include "platform/core/looks.h"

#include <windows.h>

namespace platform::win32 {

// Draws drawing on dc with its top-left at origin (device pixels), scaled from 96 dpi to dpi,
// its texts in font.
void paintLook(HDC dc, const looks::Drawing &drawing, POINT origin, UINT dpi, HFONT font);

// Measures text in font (made for dpi), in 96-dpi pixels.
looks::MeasureText measureIn(HFONT font, UINT dpi);

} // namespace platform::win32
