#include "platform/drawingsurface.h"

#include "platform/screen.h"

#include <QPainter>

namespace platform {

DrawingSurface::DrawingSurface(Screen *owner) : owner(owner) {}

void DrawingSurface::lineTo(int x, int y)
{
    const QPoint to(x, y);
    {
        QPainter painter(&owner->surface());
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(color, width);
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
    const int margin = width + 1;
    owner->flush(QRect(penPos, to).normalized().adjusted(-margin, -margin, margin, margin));
    penPos = to;
}

void DrawingSurface::setPixel(int x, int y, const QColor &pixelColor)
{
    QImage &image = owner->surface();
    if (!image.rect().contains(x, y))
        return;
    image.setPixel(x, y, pixelColor.rgb());
    owner->update(QRect(x, y, 1, 1));
}

} // namespace platform
