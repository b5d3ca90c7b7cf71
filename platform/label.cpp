/*
 * Draws one line of text on a filled rectangle as large as the text, measured anew from the same
 * top-left corner whenever the caption changes.
 */
#include "platform/label.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

Label::Label(Screen *owner, QPoint topLeft, const QString &text, const QFont &font, const QColor &color,
             const QColor &background)
    : GraphicControl(owner), caption(text), font(font), color(color), background(background)
{
    setGeometry(QRect(topLeft, QSize(0, 0)));
    fitToText();
}

void Label::setText(const QString &text)
{
    if (text == caption)
        return;
    caption = text;
    fitToText();
    // Captions of equal width leave the geometry as it was, so the repaint is asked for
    // separately.
    invalidate();
}

void Label::fitToText()
{
    const QFontMetrics metrics(font);
    setGeometry(QRect(geometry().topLeft(), QSize(metrics.horizontalAdvance(caption), metrics.height())));
}

void Label::paint(QPainter &painter) const
{
    painter.fillRect(geometry(), background);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(geometry(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

} // namespace platform
