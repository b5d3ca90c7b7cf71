// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/clock.h"

#include <chrono>

namespace platform {

namespace {

class SteadyClock final : public Clock {
public:
    // Counted from an unspecified starting point, so only differences between readings mean
    // anything.
    int64_t nanoseconds() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Wraps to 0 after 4294967296 ms, about 49.7 days; unsigned subtraction still gives the right
    // interval across one wrap.
    uint32_t milliseconds() const override { return static_cast<uint32_t>(nanoseconds() / 1000000); }
};

} // namespace

const Clock &steadyClock()
{
    static const SteadyClock clock;
    return clock;
}

} // namespace platform
