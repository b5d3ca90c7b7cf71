// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Reads a whole text (UTF-8) as a 32-bit integer, or returns fallback if it is not one.
//
// Accepted: leading spaces (not tabs), then either an optional '+' or '-' and
// decimal digits in -2147483648..2147483647, or one of the prefixes "$", "x",
// "X", "0x", "0X" and hexadecimal digits of either case without a sign.
// A value too large for a signed 32-bit integer is refused in either base
// ("$80000000" is not a number). Leading zeros are fine.
// Anything after the digits, including spaces, makes the text invalid.
int32_t strToIntDef(std::string_view text, int32_t fallback);

} // namespace platform
