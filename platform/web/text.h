// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// UTF-8 text as the page's keys and the input boxes handle it.

#include <string>

namespace platform::web {

// A key name that types a character: one character long.
bool typesCharacter(const std::string &key);
// Capitals for the Latin and Cyrillic small letters, the rest unchanged.
std::string upperCased(const std::string &text);

} // namespace platform::web
