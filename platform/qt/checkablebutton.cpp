// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/checkablebutton.h"

#include <QPainter>

namespace platform {

namespace {

constexpr int radioSize = 11;
constexpr int checkSize = 15;
constexpr int captionLeft = 17;

QColor blend(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

} // namespace

void paintCheckable(QAbstractButton &button, bool round)
{
    QPainter painter(&button);
    const QColor background = button.palette().color(QPalette::Window);
    const QColor text = button.palette().color(QPalette::WindowText);
    painter.fillRect(button.rect(), background);

    const int size = round ? radioSize : checkSize;
    const QRect indicator(0, (button.height() - size) / 2, size, size);
    painter.setRenderHint(QPainter::Antialiasing, round);
    painter.setPen(blend(background, text, 0.72));
    painter.setBrush(background);
    if (round)
        painter.drawEllipse(QRectF(indicator).adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawRect(indicator.adjusted(0, 0, -1, -1));
    if (button.isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        if (round)
            painter.drawEllipse(QRectF(indicator).adjusted(2, 2, -2, -2));
        else
            painter.drawRect(indicator.adjusted(3, 3, -3, -3));
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(button.font());
    painter.setPen(text);
    const QRect captionArea = button.rect().adjusted(captionLeft, 0, 0, 0);
    QRect drawn;
    painter.drawText(captionArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, button.text(), &drawn);
    if (button.hasFocus()) {
        QPen dotted(text, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(drawn.adjusted(-2, 0, 1, -1) & button.rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace platform
