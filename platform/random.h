// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace platform {

// Reseeds the program's pseudo-random generator from the time of day (milliseconds).
void randomize();

// A uniformly distributed integer r with 0 <= r < range; 0 when range <= 0.
int random(int range);

// Milliseconds since local midnight at now, also past 2038.
long long millisecondsOfDay(std::chrono::system_clock::time_point now);

} // namespace platform
