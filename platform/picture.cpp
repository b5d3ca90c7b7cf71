/*
 * Shows an image as a graphic control, drawn at its own size or scaled to the control's rectangle.
 */
#include "platform/picture.h"

#include <QPainter>

namespace platform {

Picture::Picture(Screen *owner, const QImage &image, QPoint topLeft)
    : GraphicControl(owner), picture(image)
{
    // The control starts at the image's size, so stretching changes the scale only after a resize.
    setGeometry(QRect(topLeft, image.size()));
}

void Picture::setStretched(bool stretch)
{
    stretched = stretch;
    invalidate();
}

void Picture::paint(QPainter &painter) const
{
    if (stretched) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(geometry(), picture);
    } else {
        painter.drawImage(geometry().topLeft(), picture);
    }
}

} // namespace platform
