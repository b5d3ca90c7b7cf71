// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace platform {

// A source of time: a steady nanosecond count and the wrapping millisecond tick count,
// each from an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nanoseconds() const = 0;
    virtual uint32_t milliseconds() const = 0;
};

// The platform's own clock, handed to what waits on the screens: its milliseconds are the
// system's tick count, an unsigned 32-bit count that wraps to 0 after about 49.7 days (elapsed
// times are unsigned differences); its nanoseconds come from a steady clock and never wrap, for
// waits that must not end early by the tick count's truncation.
const Clock &systemClock();

} // namespace platform
