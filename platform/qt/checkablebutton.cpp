// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/checkablebutton.h"

#include <QPainter>

namespace platform {

namespace {

// The classic 13 px box and round, framed in the text colour, as the Win32 backend draws them.
constexpr int indicatorSize = 13;
constexpr int captionLeft = indicatorSize + 4;

} // namespace

void paintCheckable(QAbstractButton &button, bool round)
{
    QPainter painter(&button);
    const QColor background = button.palette().color(QPalette::Window);
    const QColor text = button.palette().color(QPalette::WindowText);
    painter.fillRect(button.rect(), background);

    const QRect indicator(0, (button.height() - indicatorSize) / 2, indicatorSize, indicatorSize);
    painter.setRenderHint(QPainter::Antialiasing, round);
    painter.setPen(text);
    painter.setBrush(background);
    if (round)
        painter.drawEllipse(QRectF(indicator).adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawRect(indicator.adjusted(0, 0, -1, -1));
    if (button.isChecked()) {
        if (round) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(text);
            painter.drawEllipse(QRectF(indicator).adjusted(4, 4, -4, -4));
        } else {
            // A tick of two-pixel strokes through (3, 6), (5, 9) and (10, 3) of the box.
            painter.setPen(QPen(text, 2));
            const QPoint at = indicator.topLeft();
            const QPoint tick[] = {at + QPoint(3, 6), at + QPoint(5, 9), at + QPoint(10, 3)};
            painter.drawPolyline(tick, 3);
        }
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
