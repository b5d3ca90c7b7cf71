// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/drawingsurface.h"

#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"

#include <cstdlib>

namespace platform {

void DrawingSurface::lineTo(int x, int y)
{
    const Point from = m_position;
    m_position = Point{x, y};
    if (!implOf(m_owner).onTop())
        return;
    paintPending();
    // Bresenham's line with the last point left out, as GDI draws it; a dash is 18 pixels
    // on and 6 off, the gaps in the screen's colour.
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x;
    int py = from.y;
    const int width = m_width < 1 ? 1 : m_width;
    for (int n = 0; px != x || py != y; ++n) {
        const bool gap = m_style == PenStyle::Dash && n % 24 >= 18;
        web::fillRect({px - (width - 1) / 2, py - (width - 1) / 2, width, width}, gap ? m_owner.colour() : m_pen);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
}

void DrawingSurface::setPixel(int x, int y, Colour colour)
{
    if (implOf(m_owner).onTop()) {
        paintPending();
        web::fillRect({x, y, 1, 1}, colour);
    }
}

} // namespace platform
