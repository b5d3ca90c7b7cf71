// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/screenrules.h"

#include "platform/screen.h"

namespace platform {

namespace {
// Not owned; null while there is no main screen.
Screen *first = nullptr;
} // namespace

void MainScreen::made(Screen *screen)
{
    if (!first)
        first = screen;
}

void MainScreen::gone(Screen *screen)
{
    if (first == screen)
        first = nullptr;
}

Screen *MainScreen::get() { return first; }

Screen *Screen::mainScreen() { return MainScreen::get(); }

// Null is tested first: with no main screen, first is null as well, and a null screen would
// otherwise match it and end the program.
Closing closingOf(const Screen *screen) { return screen && screen == first ? Closing::EndProgram : Closing::Hide; }

} // namespace platform
