#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps
// to 0 after about 49.7 days. Elapsed times must be taken as unsigned differences.
uint32_t tickCount();

// Shifts every later reading by offset, so tests can start just before the wrap.
void setTickOffsetForTesting(uint32_t offset);

} // namespace platform
