// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace platform {

// Sounds the system bell, or calls the handler installed for tests.
void beep();

// Replaces the system bell so tests can count beeps; an empty handler restores it.
void setBeepHandlerForTesting(std::function<void()> handler);

} // namespace platform
