// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of the real screens read from them, on any backend.

#include "game/unit1.h"
#include "shell/screens.h"

#include "platform/editbox.h"
#include "platform/shape.h"
#include "platform/types.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The letter the game screen shows.
inline std::string shownLetter() { return Form1->Edit2->text(); }

// The ball turned into the black disk over the planet that ends a missed round.
inline bool isMissDisk()
{
    return Form1->Shape1->isVisible() && Form1->Shape1->geometry() == platform::Rect{520, 300, 200, 200}
           && Form1->Shape1->brushColour() == platform::Colour{0, 0, 0};
}

// The points of a line, one per step along its longer axis, both ends included.
inline std::vector<platform::Point> linePoints(platform::Point start, platform::Point end)
{
    std::vector<platform::Point> points;
    const int dx = end.x - start.x;
    const int dy = end.y - start.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= steps; ++i)
        points.push_back(steps == 0 ? start : platform::Point{start.x + dx * i / steps, start.y + dy * i / steps});
    return points;
}
