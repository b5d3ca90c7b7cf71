// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickcounter.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <chrono>

namespace platform {

namespace {
std::atomic<uint32_t> tickOffset{0};
}

uint32_t tickCount()
{
    // timeGetTime, not GetTickCount: the latter moves in clock ticks of about 15.6 ms whatever the
    // timer resolution, which would stretch a 10 ms step to 15.6 ms and a 20 ms step to 31 ms.
    return static_cast<uint32_t>(timeGetTime()) + tickOffset.load(std::memory_order_relaxed);
}

int64_t preciseNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setTickOffsetForTesting(uint32_t offset)
{
    tickOffset.store(offset, std::memory_order_relaxed);
}

} // namespace platform
