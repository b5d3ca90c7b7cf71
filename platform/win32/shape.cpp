// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shape.h"

#include "platform/win32/controlimpl.h"

namespace platform {

namespace {

// Draws a filled ellipse with an outline as a graphic control. Shape keeps no state: its getters
// and setters reach ShapeImpl through self(), and paint makes a pen and a brush from the stored
// colours each time the screen renders. A setter repaints the bounds only if the colour differs
// from the present one.
class ShapeImpl : public GraphicImpl {
public:
    ShapeImpl(Screen &owner, const Rect &bounds) : GraphicImpl(owner, bounds) { }

    void paint(HDC dc, UINT dpi) const override
    {
        const RECT device = implOf(owner).toDevice(m_area.bounds());
        // The outline is one pixel of the 96-dpi layout wide, kept inside the bounds.
        const int penWidth = std::max(1, win32::scaled(1, dpi));
        HPEN pen = CreatePen(PS_INSIDEFRAME, penWidth, win32::toColorRef(penColour));
        HBRUSH fill = CreateSolidBrush(win32::toColorRef(brushColour));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, fill);
        // The corners outside the ellipse are left alone, so what earlier controls painted shows
        // there.
        Ellipse(dc, device.left, device.top, device.right, device.bottom);
        // The old objects go back first: GDI does not delete a selected pen or brush, and other
        // controls paint through the same dc.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(fill);
        DeleteObject(pen);
    }

    Colour brushColour{0xFF, 0xFF, 0xFF};
    Colour penColour{0, 0, 0};
};

ShapeImpl &self(const Shape &shape) { return static_cast<ShapeImpl &>(implOf(shape)); }

} // namespace

Shape::Shape(Screen &owner, const Rect &bounds) : Control(owner, std::make_unique<ShapeImpl>(owner, bounds)) { }

Shape::~Shape() = default;

Colour Shape::brushColour() const { return self(*this).brushColour; }

void Shape::setBrushColour(Colour colour)
{
    if (colour == self(*this).brushColour)
        return;
    self(*this).brushColour = colour;
    screen().invalidate(geometry());
}

Colour Shape::penColour() const { return self(*this).penColour; }

void Shape::setPenColour(Colour colour)
{
    if (colour == self(*this).penColour)
        return;
    self(*this).penColour = colour;
    screen().invalidate(geometry());
}

} // namespace platform
