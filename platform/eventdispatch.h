#pragma once

#include <cstdint>

namespace platform {

// Dispatches every pending user-interface event without blocking.
void dispatchPendingEvents();

// Sleeps until an event arrives or maxWaitMs have passed, dispatching what arrived.
void dispatchEventsWithin(uint32_t maxWaitMs);

} // namespace platform
