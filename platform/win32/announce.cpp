// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announce.h"

namespace platform {

// Not spoken here yet: the screen reader still reads the controls.
void announce(const std::string &) { }

} // namespace platform
