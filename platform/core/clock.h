// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/tickcounter.h"

namespace platform {

// The standard library's steady clock.
const Clock &steadyClock();

} // namespace platform
