// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/starfield.h"

#include "platform/random.h"
#include "platform/screen.h"

void drawStarField(platform::Screen &screen)
{
    const platform::Colour white{0xFF, 0xFF, 0xFF};
    const platform::Colour grey{0x80, 0x80, 0x80};
    platform::randomize();
    for (int i = 0; i < 130; ++i) {
        // The client size is read anew for every coordinate.
        int x = platform::random(screen.clientWidth());
        int y = platform::random(screen.clientHeight());
        screen.canvas().setPixel(x, y, white);
        x = platform::random(screen.clientWidth());
        y = platform::random(screen.clientHeight());
        screen.canvas().setPixel(x, y, grey);
    }
}
