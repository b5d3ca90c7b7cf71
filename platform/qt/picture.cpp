// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture.h"

#include "platform/core/pictures.h"
#include "platform/error.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/screenimpl.h"

#include <QPainter>

namespace platform {

namespace {

QImage wrap(const PixelImage &pixels)
{
    // Shares the table's pixels, which live for the program's life.
    return QImage(reinterpret_cast<const uchar *>(pixels.pixels.data()), pixels.width, pixels.height,
                  QImage::Format_RGB32);
}

// A picture whose size its header gives is decoded when first painted, so the pictures
// of a screen not yet shown take no memory.
class PictureImpl final : public GraphicControlImpl {
public:
    PictureImpl(ScreenImpl &screen, const std::string &name, std::pair<int, int> size, Point topLeft)
        : GraphicControlImpl(screen, Rect{topLeft.x, topLeft.y, size.first, size.second})
        , name(name)
    {
    }

    PictureImpl(ScreenImpl &screen, const std::string &name, const PixelImage &pixels, Point topLeft)
        : GraphicControlImpl(screen, Rect{topLeft.x, topLeft.y, pixels.width, pixels.height})
        , name(name)
        , image(wrap(pixels))
    {
    }

    void paint(QPainter &painter) const override
    {
        if (image.isNull()) {
            try {
                image = wrap(builtInPicture(name));
            } catch (const Error &) {
                return; // its header was sound but its data not: nothing to show
            }
        }
        const Rect r = geometry();
        if (stretched) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(toQRect(r), image);
        } else {
            painter.drawImage(QPoint(r.left, r.top), image);
        }
    }

    void setStretched(bool stretch)
    {
        stretched = stretch;
        invalidate();
    }

    std::string name;
    mutable QImage image;
    bool stretched = false;
};

std::unique_ptr<PictureImpl> makePicture(ScreenImpl &screen, const std::string &name, Point topLeft)
{
    if (const auto size = builtInPictureSize(name))
        return std::make_unique<PictureImpl>(screen, name, *size, topLeft);
    // Decoded at once, so a picture that cannot be is reported now.
    return std::make_unique<PictureImpl>(screen, name, builtInPicture(name), topLeft);
}

PictureImpl &state(const Picture &picture) { return static_cast<PictureImpl &>(implOf(picture)); }

} // namespace

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, makePicture(implOf(owner), name, topLeft))
{
}

Picture::~Picture() = default;

bool Picture::isStretched() const { return state(*this).stretched; }
void Picture::setStretched(bool stretch) { state(*this).setStretched(stretch); }
bool Picture::fillsClientArea() const { return state(*this).fillsClientArea(); }
void Picture::setFillsClientArea(bool fill) { state(*this).setFillsClientArea(fill); }

} // namespace platform
