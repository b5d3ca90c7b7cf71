// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/drawingsurface.h"

#include "platform/core/looks.h"
#include "platform/core/painter.h"
#include "platform/qt/screenimpl.h"

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

void DrawingSurface::lineTo(int x, int y)
{
    ScreenImpl &screen = implOf(m_owner);
    const QPoint from(m_position.x, m_position.y);
    const QPoint to(x, y);
    QImage &image = screen.surface();
    // QPainter's aliased lines round their pixels by direction (one drawn to the left starts a
    // pixel left of its first point), so the line is the shared painter's. The gaps are filled
    // in the screen's colour, so the same line in black erases it.
    const QRect whole = image.rect();
    paint::scaledLine(m_position, Point{x, y}, paint::Pen{m_pen, m_width, m_style, m_owner.colour()},
                      image.devicePixelRatio(), [&](const Rect &square, Colour colour) {
                          const QRect area = QRect(square.left, square.top, square.width, square.height) & whole;
                          const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
                          for (int row = area.top(); row <= area.bottom(); ++row) {
                              auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                              std::fill(line + area.left(), line + area.right() + 1, rgb);
                          }
                      });
    // A long slanted line is flushed as small squares along it, not as its bounding box.
    const int margin = m_width + 1;
    const QPoint delta = to - from;
    const int pieces = std::max(1, std::max(std::abs(delta.x()), std::abs(delta.y())) / 16);
    QRegion area;
    for (int i = 0; i < pieces; ++i) {
        const QPoint start = from + delta * i / pieces;
        const QPoint until = from + delta * (i + 1) / pieces;
        area += QRect(start, until).normalized().adjusted(-margin, -margin, margin, margin);
    }
    screen.flush(area);
    m_position = Point{x, y};
}

void DrawingSurface::setPixel(int x, int y, Colour colour)
{
    ScreenImpl &screen = implOf(m_owner);
    QImage &image = screen.surface();
    // One 96-dpi pixel: a square of device pixels at higher scales.
    const qreal ratio = image.devicePixelRatio();
    // Both edges are rounded down, so neighbouring pixels meet without gap or overlap. At a ratio
    // of 1.5, x = 0 covers device column 0 and x = 1 covers columns 1 and 2.
    const int left = int(std::floor(x * ratio));
    const int top = int(std::floor(y * ratio));
    const int right = std::min(image.width(), int(std::floor((x + 1) * ratio)));
    const int bottom = std::min(image.height(), int(std::floor((y + 1) * ratio)));
    // Pixels beyond the right or bottom edge end up here too, as the clamped end no longer exceeds
    // the start.
    if (x < 0 || y < 0 || left >= right || top >= bottom)
        return;
    const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
    for (int row = top; row < bottom; ++row) {
        // Writes whole 32-bit values, so the surface must keep a 32-bit format.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        std::fill(line + left, line + right, rgb);
    }
    screen.widget()->update(QRect(x, y, 1, 1));
}

} // namespace platform
