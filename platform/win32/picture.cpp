// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture.h"

#include "platform/win32/controlimpl.h"

#include "platform/core/pictures.h"

namespace platform {

namespace {

// Draws a built-in picture on a screen as a graphic control, without a window of its own. Picture
// keeps no state: its getters and setters reach PictureImpl through self(), and paint hands the
// pixels to win32::drawPixels when the screen renders. setStretched repaints the present bounds,
// while setFillsClientArea(true) moves the control over the client area.
class PictureImpl : public GraphicImpl {
public:
    PictureImpl(Screen &owner, const PixelImage &image, Point topLeft)
        : GraphicImpl(owner, Rect{topLeft.x, topLeft.y, image.width, image.height})
        , image(image)
    {
    }

    void paint(HDC, UINT) const override
    {
        // Natural size is cut at the bounds; stretched fills them.
        ScreenImpl &screen = implOf(owner);
        // A 100x50 picture in 200x200 bounds covers 100x50 at the top left, or all 200x200 when
        // stretched.
        const Rect area
            = stretched ? m_area.bounds() : Rect{m_area.bounds().left, m_area.bounds().top, image.width, image.height};
        win32::drawPixels(screen, image, screen.toDevice(area), screen.toDevice(m_area.bounds()));
    }

    // Held by reference, so the pixels must outlive the control.
    const PixelImage &image;
    bool stretched = false;
    bool fillsClient = false;
};

PictureImpl &self(const Picture &picture) { return static_cast<PictureImpl &>(implOf(picture)); }

} // namespace

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, std::make_unique<PictureImpl>(owner, builtInPicture(name), topLeft))
{
}

Picture::~Picture() = default;

bool Picture::isStretched() const { return self(*this).stretched; }

void Picture::setStretched(bool stretch)
{
    self(*this).stretched = stretch;
    screen().invalidate(geometry());
}

bool Picture::fillsClientArea() const { return self(*this).fillsClient; }

void Picture::setFillsClientArea(bool fill)
{
    // Turning it off leaves the geometry as it is.
    self(*this).fillsClient = fill;
    if (fill)
        setGeometry(Rect{0, 0, screen().clientWidth(), screen().clientHeight()});
}

} // namespace platform
