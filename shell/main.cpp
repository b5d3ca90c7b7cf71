// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/screens.h"

#include "platform/mediaplayer.h"
#include "platform/run.h"

int main(int argc, char *argv[])
{
    platform::Program program;
    program.createScreens = createScreens;
    program.destroyScreens = destroyScreens;
    // The SoundFont loads once the menu has been painted, so it does not compete with
    // start-up for the processor.
    program.afterFirstPaint = [] { platform::MediaPlayer::preloadSoundFont(); };
    return platform::run(argc, argv, program);
}
