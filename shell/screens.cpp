// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/screens.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "tutorial/unit3.h"

// Owns the three screens through program-wide pointers: the menu is made first and shown, the
// other two follow in a separate call, and all three are deleted together.
TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm3 *Form3 = nullptr;

void switchScreen(platform::Screen *from, platform::Screen *to)
{
    to->showScreen();
    from->hideScreen();
}

void createScreens(const ScreenSetup &setup)
{
    createMainScreen(setup);
    createOtherScreens(setup);
}

void createMainScreen(const ScreenSetup &setup)
{
    Form2 = new TForm2(setup.bell);
    Form2->showScreen();
}

void createOtherScreens(const ScreenSetup &setup)
{
    // The null checks make a second call harmless: a screen that already exists is kept, along
    // with the setup it was made with.
    if (!Form1)
        Form1 = new TForm1(setup.music, setup.clock ? *setup.clock : platform::systemClock());
    if (!Form3)
        Form3 = new TForm3;
}

void destroyScreens()
{
    delete Form3;
    Form3 = nullptr;
    delete Form1;
    Form1 = nullptr;
    delete Form2;
    Form2 = nullptr;
}
