// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of the real screens read from them, on any backend.

#include "expected.h"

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
    return Form1->Shape1->isVisible() && Form1->Shape1->geometry() == expected::missDisk
           && Form1->Shape1->brushColour() == expected::black;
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

// Where the ball's path puts it at each of a letter's steps, or -1 when it is off the path.
inline int ballStepAt(platform::Point topLeft)
{
    const int step = topLeft.y - expected::ballAt(0).top;
    return step >= 0 && step < expected::ballSteps && topLeft.x == expected::ballAt(step).left ? step : -1;
}

// What is wrong with ball positions sampled on a window system's timer while a letter flies, or
// nothing: every one on the path, in order. A loaded machine may run no sample in a step, so
// how many steps there are is the fake clock's to show (the null backend's round test).
inline std::string ballPathFault(const std::vector<platform::Point> &sampled)
{
    int last = -1;
    for (const platform::Point at : sampled) {
        const int step = ballStepAt(at);
        if (step < 0)
            return "off the path at " + std::to_string(at.x) + "," + std::to_string(at.y);
        if (step <= last)
            return "back to step " + std::to_string(step) + " after " + std::to_string(last);
        last = step;
    }
    if (sampled.size() < 100)
        return "only " + std::to_string(sampled.size()) + " steps seen";
    return {};
}
