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

// The standard library's steady clock.
const Clock &steadyClock();

// The system's own clock: each backend's (the tick count the system keeps beside it).
const Clock &systemClock();

} // namespace platform
