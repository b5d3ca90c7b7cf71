// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace platform {

// From now on randomize() seeds the program's generator with seed instead of the time of day,
// so that a run draws the same stars and letters as every other (the README's screenshots).
void fixRandomSeed(uint32_t seed);

} // namespace platform
