// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/clock.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform {

namespace {

// The system's tick count beside the steady clock. timeGetTime, not GetTickCount: the latter
// moves in clock ticks of about 15.6 ms whatever the timer resolution, which would stretch a
// 10 ms step to 15.6 ms and a 20 ms step to 31 ms.
class SystemClock final : public Clock {
public:
    int64_t nanoseconds() const override { return steadyClock().nanoseconds(); }
    uint32_t milliseconds() const override { return static_cast<uint32_t>(timeGetTime()); }
};

} // namespace

const Clock &systemClock()
{
    static const SystemClock system;
    return system;
}

} // namespace platform
