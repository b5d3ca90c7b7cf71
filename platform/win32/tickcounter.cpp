// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickcounter.h"

#include "platform/core/clock.h"

#include <windows.h>

namespace platform {

namespace {

// The system's tick count beside the steady clock.
class SystemClock final : public Clock {
public:
    int64_t nanoseconds() const override { return steadyClock().nanoseconds(); }
    uint32_t milliseconds() const override { return static_cast<uint32_t>(GetTickCount()); }
};

const Clock &clock()
{
    static const SystemClock system;
    const Clock *replacement = ClockReplacement::current();
    return replacement ? *replacement : system;
}

} // namespace

uint32_t tickCount()
{
    return clock().milliseconds();
}

int64_t preciseNanoseconds()
{
    return clock().nanoseconds();
}

} // namespace platform
