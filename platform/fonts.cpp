/*
 * Registers fallback families with Qt for two font names and builds fonts sized in pixels, so
 * their size does not follow the screen's resolution.
 */
#include "platform/fonts.h"

#include <QStringList>

namespace platform {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont pixelFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // The hint guides Qt when the family is missing; a name without "Sans" counts as serif.
    font.setStyleHint(family.contains(QLatin1String("Sans")) ? QFont::SansSerif : QFont::Serif);
    return font;
}

} // namespace platform
