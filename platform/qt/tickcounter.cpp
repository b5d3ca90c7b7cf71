// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/clock.h"

namespace platform {

// Qt keeps no tick count of its own: the steady clock serves for both.
const Clock &systemClock() { return steadyClock(); }

} // namespace platform
