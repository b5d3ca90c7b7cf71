// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Conversions between our value types and Qt's, for the Qt backend only.

#include "platform/types.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

namespace platform::qt {

inline QRect toQRect(const Rect &r) { return QRect(r.left, r.top, r.width, r.height); }
inline Rect fromQRect(const QRect &r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
inline QPoint toQPoint(Point p) { return QPoint(p.x, p.y); }
inline QColor toQColor(Colour c) { return QColor(c.r, c.g, c.b); }
inline Colour fromQColor(const QColor &c) { return Colour{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())}; }
inline QString toQString(const std::string &text) { return QString::fromStdString(text); }
inline std::string fromQString(const QString &text) { return text.toStdString(); }

// A font whose characters are pixelHeight pixels high, by its Windows face name.
QFont toQFont(const Font &font);

} // namespace platform::qt

class QWidget;

namespace platform::qt {
// Gives a widget the look's font and colours: background for window, base and button roles,
// text colour for their text roles. No style sheet is involved.
void applyLook(QWidget *widget, const Look &look);
} // namespace platform::qt
