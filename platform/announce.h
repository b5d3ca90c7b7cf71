// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace platform {

// Has the player's screen reader say text at once, cutting short whatever it was saying, so a
// new announcement never waits behind an old one. Nothing is drawn: a sighted player sees
// nothing new. Without a screen reader it does nothing.
void announce(const std::string &text);

} // namespace platform
