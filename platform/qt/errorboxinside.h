// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace platform::qt {

// The error box drawn inside a screen's window, over a cover that takes every click; returns
// when OK is pressed (click, Return, Enter, Space) or Escape. The screen's focus comes back.
void showErrorBoxInside(QWidget *screen, const QString &caption, const QString &text);

} // namespace platform::qt
