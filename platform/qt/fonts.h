#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Maps the classic Windows font names onto metric-compatible fonts of this system.
void installFontSubstitutes();

// A font of the given family whose characters are pixelHeight pixels high.
QFont pixelFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace platform
