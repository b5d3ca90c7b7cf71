// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/screens.h"

#include "platform/run.h"

int main(int argc, char *argv[])
{
    platform::Program program;
    // The menu is painted first; the screens behind it are made right after, or before the
    // first key or click reaches it. The SoundFont loads when the game screen wants music.
    program.createScreens = [] { createMainScreen(); };
    program.destroyScreens = destroyScreens;
    program.afterFirstPaint = [] { createOtherScreens(); };
    return platform::run(argc, argv, program);
}
