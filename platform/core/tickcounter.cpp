// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickcounter.h"

#include "platform/core/clock.h"

namespace platform {

namespace {

const Clock &clock()
{
    const Clock *replacement = ClockReplacement::current();
    return replacement ? *replacement : systemClock();
}

} // namespace

uint32_t tickCount() { return clock().milliseconds(); }

int64_t preciseNanoseconds() { return clock().nanoseconds(); }

} // namespace platform
