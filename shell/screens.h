// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/mediaplayer.h"

namespace platform {
class Bell;
class Clock;
class Screen;
} // namespace platform

// What the screens are made with: the synthesizer for the tunes (empty: the platform's), the
// bell the letter count rings (nullptr: the system's) and the clock the round's waits are timed
// by (nullptr: the platform's).
struct ScreenSetup {
    platform::MidiBackendFactory music;
    platform::Bell *bell = nullptr;
    const platform::Clock *clock = nullptr;
};

class TForm1;
class TForm2;
class TForm3;

// The program-wide screen references: game, menu (the main screen) and tutorial.
extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm3 *Form3;

// Makes `to` visible first (its show notification runs before it appears), then hides `from`.
void switchScreen(platform::Screen *from, platform::Screen *to);

// Creates the screens in the order menu, game, tutorial and shows the menu.
void createScreens(const ScreenSetup &setup = {});
// The same in two steps, so the menu can be painted before the others exist: the menu,
// shown; then the game and the tutorial screens (those not yet created).
void createMainScreen(const ScreenSetup &setup = {});
void createOtherScreens(const ScreenSetup &setup = {});
// Destroys the screens with everything on them.
void destroyScreens();
