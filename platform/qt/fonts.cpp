// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/fonts.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace platform {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

std::thread readFontConfiguration()
{
    return std::thread([] { FcInit(); });
}

QFont pixelFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(family.contains(QLatin1String("Sans")) ? QFont::SansSerif : QFont::Serif);
    return font;
}

} // namespace platform

#include "platform/qt/convert.h"

#include <QPalette>
#include <QWidget>

namespace platform {

QFont toQFont(const Font &font)
{
    return pixelFont(toQString(font.face), font.pixelHeight, font.bold);
}

void applyLook(QWidget *widget, const Look &look)
{
    QPalette colours = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            colours.setColor(group, role, toQColor(look.background));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            colours.setColor(group, role, toQColor(look.text));
    }
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
    widget->setFont(toQFont(look.font));
}

} // namespace platform
