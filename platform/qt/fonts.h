// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Maps the classic Windows font names onto metric-compatible fonts of this system.
void installFontSubstitutes();

// A font of the given family whose characters are pixelHeight pixels high.
QFont pixelFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace platform
