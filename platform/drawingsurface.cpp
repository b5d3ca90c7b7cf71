/*
 * Draws straight into the owner screen's surface image, then tells the owner which area changed.
 * Lines chain: each starts at penPos and leaves it at its end point.
 */
#include "platform/drawingsurface.h"

#include "platform/screen.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace platform {

DrawingSurface::DrawingSurface(Screen *owner) : owner(owner) {}

void DrawingSurface::lineTo(int x, int y)
{
    const QPoint to(x, y);
    {
        // The inner block ends the painter before the surface is flushed.
        QPainter painter(&owner->surface());
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(color, width);
        // Qt measures dash patterns in pen widths, hence the division: width 2 gives 9 and 3.
        if (style == PenStyle::Dash) {
            // Dashes of 18 pixels with gaps of 6, the gaps filled opaquely.
            pen.setDashPattern({18.0 / width, 6.0 / width});
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(fill);
        }
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(penPos, to);
    }
    // A long slanted line is flushed as small squares along it, not as its bounding box.
    const int margin = width + 1;
    const QPoint delta = to - penPos;
    // One piece per 16 pixels of the longer axis, at least one: a delta of (100, 40) gives 6.
    const int pieces = std::max(1, std::max(std::abs(delta.x()), std::abs(delta.y())) / 16);
    QRegion area;
    for (int i = 0; i < pieces; ++i) {
        // Multiplying before dividing makes neighbouring pieces meet and the last one end exactly
        // at the target.
        const QPoint from = penPos + delta * i / pieces;
        const QPoint until = penPos + delta * (i + 1) / pieces;
        area += QRect(from, until).normalized().adjusted(-margin, -margin, margin, margin);
    }
    owner->flush(area);
    penPos = to;
}

void DrawingSurface::setPixel(int x, int y, const QColor &pixelColor)
{
    QImage &image = owner->surface();
    // Points outside the surface are ignored.
    if (!image.rect().contains(x, y))
        return;
    image.setPixel(x, y, pixelColor.rgb());
    owner->update(QRect(x, y, 1, 1));
}

} // namespace platform
