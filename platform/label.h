#pragma once

#include "platform/graphiccontrol.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {

// One line of text on an opaque background; sized to its text.
class Label : public GraphicControl {
public:
    Label(Screen *owner, QPoint topLeft, const QString &text, const QFont &font, const QColor &color,
          const QColor &background = Qt::black);

    QString text() const { return caption; }
    void setText(const QString &text);

    void paint(QPainter &painter) const override;

private:
    void fitToText();

    QString caption;
    QFont font;
    QColor color;
    QColor background;
};

} // namespace platform
