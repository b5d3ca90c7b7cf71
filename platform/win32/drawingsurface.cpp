// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/drawingsurface.h"

#include "platform/core/looks.h"
#include "platform/win32/controlimpl.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One piece of a line in device pixels, in the pen's colour and width, with flat ends.
void drawPiece(HDC dc, POINT from, POINT to, COLORREF colour, int width)
{
    HPEN pen;
    // Flat caps and mitred joins can only be asked of a geometric pen, which takes its colour from
    // a brush. A line one pixel wide has no cap to shape, so a plain pen does for it.
    if (width <= 1) {
        pen = CreatePen(PS_SOLID, 1, colour);
    } else {
        LOGBRUSH brush{BS_SOLID, colour, 0};
        pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, static_cast<DWORD>(width), &brush,
                           0, nullptr);
    }
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // The pen has to leave the device context before DeleteObject, which cannot free a pen that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

// Draws from the current position and makes the end point the new position, so successive calls
// join into one path.
void DrawingSurface::lineTo(int x, int y)
{
    ScreenImpl &screen = implOf(m_owner);
    const Point from = m_position;
    const Point to{x, y};
    m_position = to;
    const int deviceWidth = std::max(1, screen.device(m_width));
    const COLORREF colour = win32::toColorRef(m_pen);
    // Scales in floating point and rounds once at the end, so dash ends between whole pixels keep
    // their place: at 144 dpi, 10.5 becomes 15.75 and then 16.
    auto device = [&](double px, double py) {
        return POINT{static_cast<LONG>(std::lround(px * screen.dpi / 96.0)),
                     static_cast<LONG>(std::lround(py * screen.dpi / 96.0))};
    };
    if (m_style == PenStyle::Solid) {
        drawPiece(screen.dc, device(from.x, from.y), device(to.x, to.y), colour, deviceWidth);
    } else {
        // The gaps are in the screen's colour, so the same line in black erases it.
        const COLORREF gap = win32::toColorRef(m_owner.colour());
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = looks::lineSteps(from, to);
        for (const looks::DashPiece &piece : looks::dashPieces(from, to))
            drawPiece(screen.dc, device(from.x + dx * piece.from / length, from.y + dy * piece.from / length),
                      device(from.x + dx * piece.to / length, from.y + dy * piece.to / length), piece.on ? colour : gap,
                      deviceWidth);
    }
    // GDI may hold drawing calls back in a batch; they must be finished before the changed areas
    // are flushed.
    GdiFlush();
    // A long slanted line is flushed in short pieces along it, not as its bounding box.
    const int margin = deviceWidth + 2;
    const POINT a = device(from.x, from.y), b = device(to.x, to.y);
    // One piece for each 16 pixels of the longer axis, at least one: a line spanning 100 by 40
    // pixels gets 6.
    const int pieces = std::max(1, static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 16));
    for (int i = 0; i < pieces; ++i) {
        // Multiplying before dividing lets each piece start where the last one ended and brings
        // the final one exactly to b: 100 pixels in 6 pieces are cut at 16, 33, 50 and so on.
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
