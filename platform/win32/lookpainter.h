// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: the shared controls' canvas over a GDI surface, and the shared
// looks drawn with GDI.

#include "platform/controls/backend.h"
#include "platform/core/looks.h"
#include "platform/types.h"

#include <windows.h>

#include <vector>

namespace platform::win32 {

// Draws drawing on dc with its top-left at origin (device pixels), scaled from 96 dpi to dpi,
// its texts in font.
void paintLook(HDC dc, const looks::Drawing &drawing, POINT origin, UINT dpi, HFONT font);

// A font at dpi, made once for each face, size, weight and dpi; kept for the program's life.
HFONT cachedFont(const Font &font, UINT dpi);

// A text's extent and a line's height in font, in 96-dpi pixels.
looks::Size measureText(const Font &font, const std::string &text);
int lineHeightOf(const Font &font);

// Paints on a 32-bit top-down DIB section selected into dc, in 96-dpi pixels scaled to dpi.
class GdiCanvas final : public controls::Canvas {
public:
    GdiCanvas(HDC dc, uint32_t *bits, int width, int height, UINT dpi, const RECT &area);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas &) = delete;
    GdiCanvas &operator=(const GdiCanvas &) = delete;

    void fill(const Rect &area, Colour colour) override;
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override;
    void circle(const Rect &bounds, Colour brush, Colour pen) override;
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override;
    void pushClip(const Rect &area) override;
    void popClip() override;
    Colour selectionText() override;
    Colour selectionBackground() override;

private:
    RECT toDevice(const Rect &rect) const;
    void applyClip();

    HDC m_dc;
    uint32_t *m_bits;
    int m_width;
    int m_height;
    UINT m_dpi;
    std::vector<RECT> m_clips; // device pixels, each inside the one before
};

} // namespace platform::win32
