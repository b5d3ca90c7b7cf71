// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphic controls: picture, circle, label.

#include "platform/core/pictures.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"

namespace platform {

namespace {

// A picture drawn by name. Its bounds start at the natural size, and the two flags decide how the
// drawing relates to those bounds later.
class PictureImpl : public ControlImpl {
public:
    PictureImpl(ScreenImpl &screen, const std::string &name, Point topLeft)
        : ControlImpl(screen, naturalBounds(name, topLeft), false)
        , name(name)
    {
    }

    // Static because its result is an argument of the base constructor, when no member of this
    // class exists yet.
    static Rect naturalBounds(const std::string &name, Point topLeft)
    {
        if (const auto size = builtInPictureSize(name))
            return {topLeft.x, topLeft.y, size->first, size->second};
        // Decoded at once, so a picture that cannot be is reported now.
        const PixelImage &image = builtInPicture(name);
        return {topLeft.x, topLeft.y, image.width, image.height};
    }

    // Works out the target rectangle first and the clip separately, since an unstretched picture
    // may be larger than the area it is allowed to cover.
    void paint() const override
    {
        Rect r = screenRect();
        if (fills)
            r = {0, 0, screen.screen.clientWidth(), screen.screen.clientHeight()};
        // An unstretched picture keeps its natural size from the top left corner: an 80 by 60
        // picture in bounds of 50 by 50 is drawn at 80 by 60 and cut by the clip. Where no size is
        // known by name, the rectangle stays as it was.
        if (!stretched) {
            const auto size = builtInPictureSize(name);
            if (size)
                r = {r.left, r.top, size->first, size->second};
        }
        web::Clip clip(fills ? Rect{0, 0, screen.screen.clientWidth(), screen.screen.clientHeight()} : screenRect());
        web::picture(name, r);
    }

    std::string name;
    bool stretched = false;
    // While set, painting takes the client area's current size and ignores the stored bounds.
    bool fills = false;
};

class ShapeImpl : public ControlImpl {
public:
    ShapeImpl(ScreenImpl &screen, const Rect &bounds) : ControlImpl(screen, bounds, false) { }
    void paint() const override { web::ellipse(screenRect(), brush, pen); }
    Colour brush{0xFF, 0xFF, 0xFF};
    Colour pen{0, 0, 0};
};

// A line of text whose bounds follow its content, so its size is never given by the caller.
class LabelImpl : public ControlImpl {
public:
    LabelImpl(ScreenImpl &screen, Point topLeft, const Look &look)
        : ControlImpl(screen, {topLeft.x, topLeft.y, 0, 0}, false)
        , look(look)
    {
    }

    void setText(const std::string &value)
    {
        content = value;
        // Empty text gets no width but keeps the line height. The area covered by longer, earlier
        // text is repainted by setGeometry.
        setGeometry({m_bounds.left, m_bounds.top, content.empty() ? 0 : web::textWidth(content, look.font),
                     web::cellHeight(look.font)});
        // Needed when the new text measures the same as the old one, because setGeometry then
        // returns without repainting.
        invalidate();
    }

    void paint() const override
    {
        const Rect r = screenRect();
        web::fillRect(r, look.background);
        web::text(content, r.left, r.top, look.font, look.text);
    }

    Look look;
    std::string content;
};

} // namespace

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, std::make_unique<PictureImpl>(implOf(owner), name, topLeft))
{
}

Picture::~Picture() = default;

bool Picture::isStretched() const { return static_cast<PictureImpl &>(implOf(*this)).stretched; }

// Changes only how the picture is drawn; the bounds stay as they are.
void Picture::setStretched(bool stretch)
{
    auto &d = static_cast<PictureImpl &>(implOf(*this));
    d.stretched = stretch;
    d.invalidate();
}

bool Picture::fillsClientArea() const { return static_cast<PictureImpl &>(implOf(*this)).fills; }

// Turning this on also moves the bounds to the whole client area. Turning it off leaves them
// there, so a caller wanting the former place must set it again.
void Picture::setFillsClientArea(bool fill)
{
    auto &d = static_cast<PictureImpl &>(implOf(*this));
    d.fills = fill;
    if (fill)
        d.setGeometry({0, 0, screen().clientWidth(), screen().clientHeight()});
    d.invalidate();
}

Shape::Shape(Screen &owner, const Rect &bounds) : Control(owner, std::make_unique<ShapeImpl>(implOf(owner), bounds)) { }

Shape::~Shape() = default;

Colour Shape::brushColour() const { return static_cast<ShapeImpl &>(implOf(*this)).brush; }

// The cast holds because the constructor installs a ShapeImpl; the same pattern serves the other
// accessors here.
void Shape::setBrushColour(Colour colour)
{
    auto &d = static_cast<ShapeImpl &>(implOf(*this));
    if (d.brush == colour)
        return;
    d.brush = colour;
    d.invalidate();
}

Colour Shape::penColour() const { return static_cast<ShapeImpl &>(implOf(*this)).pen; }

void Shape::setPenColour(Colour colour)
{
    auto &d = static_cast<ShapeImpl &>(implOf(*this));
    if (d.pen == colour)
        return;
    d.pen = colour;
    d.invalidate();
}

Label::Label(Screen &owner, Point topLeft, const std::string &text, const Look &look)
    : Control(owner, std::make_unique<LabelImpl>(implOf(owner), topLeft, look))
{
    // The impl starts with a width and height of zero, and this call measures the text and gives
    // the label its real size.
    static_cast<LabelImpl &>(implOf(*this)).setText(text);
}

Label::~Label() = default;

std::string Label::text() const { return static_cast<LabelImpl &>(implOf(*this)).content; }

void Label::setText(const std::string &text) { static_cast<LabelImpl &>(implOf(*this)).setText(text); }

} // namespace platform
