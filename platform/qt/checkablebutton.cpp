// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/checkablebutton.h"

#include "platform/qt/lookpainter.h"

#include <QPainter>

namespace platform {

// Paints a radio button or check box from the shared looks. Colours, font, size, caption and state
// are read from the button at each paint, so nothing is cached here; the looks function chosen by
// round turns them into a description, which paintLook draws with the painter.
void paintCheckable(QAbstractButton &button, bool round)
{
    QPainter painter(&button);
    painter.setFont(button.font());
    Look look;
    look.text = fromQColor(button.palette().color(QPalette::WindowText));
    look.background = fromQColor(button.palette().color(QPalette::Window));
    const looks::ChoiceState state{button.isChecked(), button.isDown(), button.hasFocus(), button.isEnabled()};
    const looks::Size size{button.width(), button.height()};
    const std::string caption = fromQString(button.text());
    const looks::MeasureText measure = measureIn(button.font());
    paintLook(painter, round ? looks::radioButton(size, look, caption, state, measure)
                             : looks::checkBox(size, look, caption, state, measure));
}

} // namespace platform
