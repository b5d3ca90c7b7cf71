#pragma once

#include "platform/graphiccontrol.h"

#include <QColor>

namespace platform {

// A filled circle inside its bounds, with a one-pixel solid outline.
class Shape : public GraphicControl {
public:
    explicit Shape(Screen *owner);

    QColor brushColor() const { return fill; }
    void setBrushColor(const QColor &color);
    QColor penColor() const { return outline; }
    void setPenColor(const QColor &color);

    void paint(QPainter &painter) const override;

private:
    QColor fill = Qt::white;
    QColor outline = Qt::black;
};

} // namespace platform
