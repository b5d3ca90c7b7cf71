// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shape.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

class ShapeImpl final : public GraphicControlImpl {
public:
    using GraphicControlImpl::GraphicControlImpl;

    void paint(QPainter &painter) const override
    {
        // The circle is centred in the bounds, as wide as their shorter side.
        const Rect r = geometry();
        const int side = std::min(r.width, r.height);
        if (side <= 0)
            return;
        const QRect circle(r.left + (r.width - side) / 2, r.top + (r.height - side) / 2, side, side);
        // The raster engine's ellipse costs more than the rest of a ball step together, so
        // the circle is drawn once into a picture of its own and copied from there while
        // its size and colours stay. It has no partly covered pixels, so the copy is
        // exact. Scaled surfaces draw it directly.
        if (painter.device()->devicePixelRatio() != 1 || !painter.transform().isIdentity()) {
            drawCircle(painter, circle);
            return;
        }
        if (m_sprite.width() != side || m_spriteFill != fill || m_spriteOutline != outline) {
            m_sprite = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            m_sprite.fill(Qt::transparent);
            QPainter spritePainter(&m_sprite);
            drawCircle(spritePainter, QRect(0, 0, side, side));
            m_spriteFill = fill;
            m_spriteOutline = outline;
        }
        painter.drawImage(circle.topLeft(), m_sprite);
    }

    void changed() { invalidate(); }

    Colour fill{0xFF, 0xFF, 0xFF};
    Colour outline{0, 0, 0};

private:
    void drawCircle(QPainter &painter, const QRect &circle) const
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(toQColor(outline), 1));
        painter.setBrush(toQColor(fill));
        painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
    }

    mutable QImage m_sprite;
    mutable Colour m_spriteFill;
    mutable Colour m_spriteOutline;
};

ShapeImpl &state(const Shape &shape) { return static_cast<ShapeImpl &>(implOf(shape)); }

} // namespace

Shape::Shape(Screen &owner, const Rect &bounds) : Control(owner, std::make_unique<ShapeImpl>(implOf(owner), bounds)) { }

Shape::~Shape() = default;

Colour Shape::brushColour() const { return state(*this).fill; }

void Shape::setBrushColour(Colour colour)
{
    if (colour == state(*this).fill)
        return;
    state(*this).fill = colour;
    state(*this).changed();
}

Colour Shape::penColour() const { return state(*this).outline; }

void Shape::setPenColour(Colour colour)
{
    if (colour == state(*this).outline)
        return;
    state(*this).outline = colour;
    state(*this).changed();
}

} // namespace platform
