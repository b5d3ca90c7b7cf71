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

// The platform's own clock (the tick count the system keeps beside a steady clock), handed to
// what waits on the screens; tickCount() and preciseNanoseconds() read it.
const Clock &systemClock();

// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps
// to 0 after about 49.7 days. Elapsed times must be taken as unsigned differences.
uint32_t tickCount();

// Nanoseconds from a steady clock since an arbitrary start; never wraps. For waits that
// must not end early by the tick count's truncation.
int64_t preciseNanoseconds();

} // namespace platform
