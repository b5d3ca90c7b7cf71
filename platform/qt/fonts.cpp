// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace platform::qt {

namespace {

// The family of the bitmap font added by installFontSubstitutes, if any.
QString bitmapFamily;

} // namespace

void installFontSubstitutes()
{
    // Wine's MS Sans Serif has the original's bitmaps and widths, so texts wrap where they
    // did on Windows; without it a sans serif of about its widths stands in.
    const int added = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    bitmapFamily = QFontDatabase::applicationFontFamilies(added).value(0);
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
    // The bitmap font serves only the sizes it has. Its sizes are cell heights: the character
    // height and the internal leading, about a fifth more (MS Sans Serif 8 pt: 11 px
    // characters in a 13 px cell). At any other size the scalable stand-ins draw.
    if (!bitmapFamily.isEmpty() && family == bitmapFamily) {
        const int cell = pixelHeight + (pixelHeight + 2) / 5;
        if (std::abs(QFontInfo(font).pixelSize() - cell) > 1)
            font.setFamilies(QFont::substitutes(family));
    }
    font.setBold(bold);
    font.setStyleHint(family.contains(QLatin1String("Sans")) ? QFont::SansSerif : QFont::Serif);
    return font;
}

} // namespace platform::qt

#include "platform/qt/convert.h"

#include <QPalette>
#include <QWidget>

namespace platform::qt {

QFont toQFont(const Font &font) { return pixelFont(toQString(font.face), font.pixelHeight, font.bold); }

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

} // namespace platform::qt
