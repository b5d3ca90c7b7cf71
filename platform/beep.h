// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Sounds the system bell.
void beep();

} // namespace platform
