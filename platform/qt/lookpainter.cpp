// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/lookpainter.h"

#include "platform/qt/convert.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

// Carries out the shared look descriptions with Qt: paintLook draws a list of fills and texts, and
// measureIn supplies the text sizes such a list can be built from. Steps run in list order, so a
// later one covers an earlier one. The caller's painter keeps the last pen and the antialiasing
// setting.
void paintLook(QPainter &painter, const looks::Drawing &drawing)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const looks::Step &step : drawing) {
        const QRect area = toQRect(step.area);
        if (step.kind == looks::Step::Kind::Fill) {
            painter.fillRect(area, toQColor(step.colour));
        } else {
            painter.setPen(toQColor(step.colour));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toQString(step.text));
        }
    }
}

looks::MeasureText measureIn(const QFont &font)
{
    // The metrics are captured by value, so the returned function stays usable after the font is
    // gone.
    return [metrics = QFontMetrics(font)](const std::string &text) {
        return looks::Size{metrics.horizontalAdvance(toQString(text)), metrics.height()};
    };
}

} // namespace platform
