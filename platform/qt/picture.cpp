// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture.h"

#include "platform/pictures.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/screenimpl.h"

#include <QPainter>

namespace platform {

namespace {

class PictureImpl final : public GraphicControlImpl {
public:
    PictureImpl(ScreenImpl &screen, const PixelImage &pixels, Point topLeft)
        : GraphicControlImpl(screen, Rect{topLeft.x, topLeft.y, pixels.width, pixels.height})
        , image(reinterpret_cast<const uchar *>(pixels.pixels.data()), pixels.width, pixels.height,
                QImage::Format_RGB32)
    {
    }

    void paint(QPainter &painter) const override
    {
        const Rect r = geometry();
        if (stretched) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(r.left, r.top, r.width, r.height), image);
        } else {
            painter.drawImage(QPoint(r.left, r.top), image);
        }
    }

    void setStretched(bool stretch)
    {
        stretched = stretch;
        invalidate();
    }

    // Shares the table's pixels, which live for the program's life.
    QImage image;
    bool stretched = false;
};

PictureImpl &state(const Picture &picture)
{
    return static_cast<PictureImpl &>(implOf(picture));
}

} // namespace

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, std::make_unique<PictureImpl>(implOf(owner), builtInPicture(name), topLeft))
{
}

Picture::~Picture() = default;

bool Picture::isStretched() const { return state(*this).stretched; }
void Picture::setStretched(bool stretch) { state(*this).setStretched(stretch); }
bool Picture::fillsClientArea() const { return state(*this).fillsClientArea(); }
void Picture::setFillsClientArea(bool fill) { state(*this).setFillsClientArea(fill); }

} // namespace platform
