/*
 * Draws a filled, outlined circle through the painter its owner passes in, and asks for a repaint
 * only when a colour really changes.
 */
#include "platform/shape.h"

#include <QPainter>

#include <algorithm>

namespace platform {

Shape::Shape(Screen *owner) : GraphicControl(owner) {}

void Shape::setBrushColor(const QColor &color)
{
    if (color == fill)
        return;
    fill = color;
    invalidate();
}

void Shape::setPenColor(const QColor &color)
{
    if (color == outline)
        return;
    outline = color;
    invalidate();
}

void Shape::paint(QPainter &painter) const
{
    // The circle is centred in the bounds, as wide as their shorter side.
    const int side = std::min(width(), height());
    if (side <= 0)
        return;
    // Bounds of 70 by 50 give a side of 50 and a left offset of 10.
    const QRect circle(left() + (width() - side) / 2, top() + (height() - side) / 2, side, side);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // The one-pixel outline reaches past the rectangle's right and bottom, hence the shrinking.
    painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
}

} // namespace platform
