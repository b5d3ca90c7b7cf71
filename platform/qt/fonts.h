// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

#include <thread>

namespace platform::qt {

// Maps the classic Windows font names onto metric-compatible fonts of this system.
void installFontSubstitutes();

// Reads the font configuration and caches on a thread of its own, to be joined before exit:
// started before the display connects, the first text laid out finds it ready.
std::thread readFontConfiguration();

// A font of the given family whose characters are pixelHeight pixels high.
QFont pixelFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace platform::qt
