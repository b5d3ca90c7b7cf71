// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"

#include <chrono>
#include <ctime>

#include <random>

namespace platform {

namespace {
std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}
// Milliseconds since local midnight.
long long millisecondsOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = *std::localtime(&seconds);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

} // namespace

void randomize()
{
    generator().seed(static_cast<std::mt19937::result_type>(millisecondsOfDay()));
}

int random(int range)
{
    if (range <= 0)
        return 0;
    std::uniform_int_distribution<int> distribution(0, range - 1);
    return distribution(generator());
}

} // namespace platform
