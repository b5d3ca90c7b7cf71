// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {
class Screen;
}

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
void createScreens();
// The same in two steps, so the menu can be painted before the others exist: the menu,
// shown; then the game and the tutorial screens (those not yet created).
void createMainScreen();
void createOtherScreens();
// Destroys the screens with everything on them.
void destroyScreens();
