// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickcounter.h"

#include <windows.h>

#include <atomic>
#include <chrono>

namespace platform {

namespace {
std::atomic<uint32_t> tickOffset{0};
}

uint32_t tickCount()
{
    return static_cast<uint32_t>(GetTickCount()) + tickOffset.load(std::memory_order_relaxed);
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
