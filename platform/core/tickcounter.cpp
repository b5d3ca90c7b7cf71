// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tickcounter.h"

#include "platform/core/clock.h"

namespace platform {

uint32_t tickCount() { return systemClock().milliseconds(); }

int64_t preciseNanoseconds() { return systemClock().nanoseconds(); }

} // namespace platform
