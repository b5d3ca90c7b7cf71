// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {
class Screen;
}

// Sprinkles 130 white and 130 grey single-pixel stars at random places straight onto
// the screen's surface; a later repaint of an area wipes them there.
void drawStarField(platform::Screen &screen);
