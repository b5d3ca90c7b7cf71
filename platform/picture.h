#pragma once

#include "platform/graphiccontrol.h"

#include <QImage>

namespace platform {

// A picture drawn at its own size from its top-left corner, or stretched to its bounds.
class Picture : public GraphicControl {
public:
    // Takes the picture's size, at the given place.
    Picture(Screen *owner, const QImage &image, QPoint topLeft = {});

    const QImage &image() const { return picture; }
    bool isStretched() const { return stretched; }
    void setStretched(bool stretch);

    void paint(QPainter &painter) const override;

private:
    QImage picture;
    bool stretched = false;
};

} // namespace platform
