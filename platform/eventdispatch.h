// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace platform {

// Dispatches every pending user-interface event without blocking.
void dispatchPendingEvents();

// Sleeps until an event arrives or maxWaitMs have passed, dispatching what arrived.
void dispatchEventsWithin(uint32_t maxWaitMs);

} // namespace platform
