// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/drawingsurface.h"

#include "platform/core/looks.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"

#include <cstdlib>
#include <vector>

namespace platform {

void DrawingSurface::lineTo(int x, int y)
{
    const Point from = m_position;
    m_position = Point{x, y};
    if (!implOf(m_owner).onTop())
        return;
    paintPending();
    // Bresenham's line with the last point left out, as GDI draws it; a dash's pieces as the
    // shared looks count them, the gaps in the screen's colour.
    const std::vector<looks::DashPiece> pieces
        = m_style == PenStyle::Dash ? looks::dashPieces(from, m_position) : std::vector<looks::DashPiece>{};
    size_t piece = 0;
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x;
    int py = from.y;
    const int width = m_width < 1 ? 1 : m_width;
    for (int n = 0; px != x || py != y; ++n) {
        while (piece + 1 < pieces.size() && n >= pieces[piece].to)
            ++piece;
        const bool gap = !pieces.empty() && !pieces[piece].on;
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
