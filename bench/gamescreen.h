// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the benchmarks that drive the game screen.

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"
#include "tests/musicwatch.h"

#include "platform/qt/fonts.h"

#include <QApplication>
#include "platform/checkbox.h"
#include "platform/qt/native.h"

namespace bench {

// The tunes open and playing on the platform's synthesizer, for the screens made here. Kept to
// the end of the process, past the players.
inline MusicWatch &music()
{
    static MusicWatch *const watch = new MusicWatch;
    return *watch;
}

// After the application exists: the screens as the program makes them, then the game
// screen shown with the music off.
inline void showGameScreenQuietly()
{
    QApplication::setQuitOnLastWindowClosed(false);
    platform::qt::installFontSubstitutes();
    createScreens({music().watching()});
    Form2->CheckBox1->setChecked(false);
    switchScreen(Form2, Form1);
}

} // namespace bench
