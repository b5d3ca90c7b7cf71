// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the benchmarks that drive the game screen.

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/fonts.h"

#include <QApplication>
#include "platform/checkbox.h"
#include "platform/qt/native.h"

namespace bench {

// After the application exists: the screens as the program makes them, then the game
// screen shown with the music off.
inline void showGameScreenQuietly()
{
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
    createScreens();
    Form2->CheckBox1->setChecked(false);
    switchScreen(Form2, Form1);
}

} // namespace bench
