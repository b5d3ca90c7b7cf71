// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the game screen fixes and the tests and benchmarks check, named once: a change of one
// of these in the program is a change of one line here.

#include "platform/types.h"

namespace expected {

// The screen's background, which also paints the laser out and fills the disk of a miss.
inline constexpr platform::Colour black{0x00, 0x00, 0x00};

// The laser: two dashed lines, one pixel wide, from each gun to a point that many pixels into
// the ball's top-left corner, then the same lines in black.
inline constexpr platform::Colour laser{0xFF, 0xFF, 0x00};
inline constexpr platform::Point guns[2] = {{536, 160}, {544, 166}};
inline constexpr int intoBall[2] = {4, 13};

// The ball: a red circle of 17 pixels that takes 161 steps, each one down and two across.
inline constexpr platform::Colour ball{0xFF, 0x00, 0x00};
inline constexpr int ballSize = 17;
inline constexpr int ballSteps = 161;
// Where the ball is at step 0 to 160 of a letter.
constexpr platform::Rect ballAt(int step) { return {300 + 2 * step, 200 + step, ballSize, ballSize}; }

// The black disk over the planet that ends a missed round.
inline constexpr platform::Rect missDisk{520, 300, 200, 200};

} // namespace expected
