// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/drawingsurface.h"

#include "platform/core/painter.h"
#include "platform/win32/controlimpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

void DrawingSurface::lineTo(int x, int y)
{
    ScreenImpl &screen = implOf(m_owner);
    const Point from = m_position;
    const Point to{x, y};
    m_position = to;
    const int deviceWidth = std::max(1, screen.device(m_width));
    auto device = [&](double px, double py) {
        return POINT{static_cast<LONG>(std::lround(px * screen.dpi / 96.0)),
                     static_cast<LONG>(std::lround(py * screen.dpi / 96.0))};
    };
    // The shared painter's line, written into the surface's bits: a dash drawn as GDI lines
    // between its pieces' ends steps otherwise than the whole line. The gaps are in the
    // screen's colour, so the same line in black erases it.
    GdiFlush();
    paint::scaledLine(from, to, paint::Pen{m_pen, m_width, m_style, m_owner.colour()}, screen.dpi / 96.0,
                      [&](const Rect &square, Colour colour) {
                          const LONG left = std::max(0, square.left), top = std::max(0, square.top);
                          const LONG right = std::min(screen.deviceWidth, square.right());
                          const LONG bottom = std::min(screen.deviceHeight, square.bottom());
                          const uint32_t value = paint::rgbOf(colour);
                          for (LONG row = top; row < bottom; ++row)
                              for (LONG column = left; column < right; ++column)
                                  screen.bits[size_t(row) * size_t(screen.deviceWidth) + size_t(column)] = value;
                      });
    // A long slanted line is flushed in short pieces along it, not as its bounding box.
    const int margin = deviceWidth + 2;
    const POINT a = device(from.x, from.y), b = device(to.x, to.y);
    const int pieces = std::max(1, static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 16));
    for (int i = 0; i < pieces; ++i) {
        const LONG x0 = a.x + (b.x - a.x) * i / pieces, y0 = a.y + (b.y - a.y) * i / pieces;
        const LONG x1 = a.x + (b.x - a.x) * (i + 1) / pieces, y1 = a.y + (b.y - a.y) * (i + 1) / pieces;
        screen.flushNow(RECT{std::min(x0, x1) - margin, std::min(y0, y1) - margin, std::max(x0, x1) + margin,
                             std::max(y0, y1) + margin});
    }
}

void DrawingSurface::setPixel(int x, int y, Colour colour)
{
    ScreenImpl &screen = implOf(m_owner);
    // The far edges are the scaled near edges of the next pixel, so neighbours meet without gaps
    // however the scale rounds.
    RECT area{screen.device(x), screen.device(y), screen.device(x + 1), screen.device(y + 1)};
    RECT whole{0, 0, screen.deviceWidth, screen.deviceHeight};
    // Clipping to the screen keeps the direct writes below inside the pixel buffer; a point wholly
    // outside draws nothing.
    if (!IntersectRect(&area, &area, &whole))
        return;
    const uint32_t value = 0xFF000000u | (uint32_t(colour.r) << 16) | (uint32_t(colour.g) << 8) | colour.b;
    // Batched GDI calls must land first, or they could paint over the pixels written by hand.
    GdiFlush();
    for (LONG row = area.top; row < area.bottom; ++row)
        std::fill_n(screen.bits + size_t(row) * size_t(screen.deviceWidth) + size_t(area.left), area.right - area.left,
                    value);
    screen.flushNow(area);
}

} // namespace platform
