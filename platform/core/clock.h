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

// While one lives, tickCount() and preciseNanoseconds() read its clock instead of the
// system's: a test's way to start the tick count just before its wrap.
class ClockReplacement {
public:
    explicit ClockReplacement(const Clock &clock);
    ~ClockReplacement();
    ClockReplacement(const ClockReplacement &) = delete;
    ClockReplacement &operator=(const ClockReplacement &) = delete;

    // The clock in place, or nullptr for the system's.
    static const Clock *current();

private:
    const Clock *m_previous;
};

} // namespace platform
