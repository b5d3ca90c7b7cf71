// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"
#include "platform/core/random.h"

#include <chrono>
#include <ctime>

#include <optional>
#include <random>

namespace platform {

namespace {
std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}

std::optional<uint32_t> fixedSeed;
} // namespace

long long millisecondsOfDay(std::chrono::system_clock::time_point now)
{
    // A 64-bit time and a checked conversion: a 32-bit localtime fails after January 2038.
    const auto inMs = std::chrono::floor<std::chrono::milliseconds>(now);
    const auto inS = std::chrono::floor<std::chrono::seconds>(inMs);
    const long long seconds = inS.time_since_epoch().count();
    const long long inSecond = (inMs - inS).count();
    std::tm local{};
#ifdef _WIN32
    const __time64_t time = seconds;
    const bool converted = _localtime64_s(&local, &time) == 0;
#else
    const std::time_t time = static_cast<std::time_t>(seconds);
    const bool converted = localtime_r(&time, &local) != nullptr;
#endif
    if (!converted) // out of the run-time's range: the time of day in UTC
        return (seconds % 86400 + 86400) % 86400 * 1000 + inSecond;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + inSecond;
}

void fixRandomSeed(uint32_t seed) { fixedSeed = seed; }

void randomize()
{
    if (fixedSeed) {
        generator().seed(*fixedSeed);
        return;
    }
    generator().seed(static_cast<std::mt19937::result_type>(millisecondsOfDay(std::chrono::system_clock::now())));
}

int random(int range)
{
    if (range <= 0)
        return 0;
    std::uniform_int_distribution<int> distribution(0, range - 1);
    return distribution(generator());
}

} // namespace platform
