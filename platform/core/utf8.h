// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// UTF-8 text character by character, for the backends that edit text themselves.

#include <string>
#include <string_view>

namespace platform {

// The characters of text. A sequence cut short at the end is one character of the bits it has.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// The text with its last character (not byte) taken away.
std::string withoutLastCharacter(std::string_view text);

// The capital of a Latin or Cyrillic small letter (ё and the other Cyrillic extensions
// included); any other character is its own.
char32_t capitalOf(char32_t c);

} // namespace platform
