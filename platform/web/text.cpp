// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web/text.h"

#include "platform/core/utf8.h"

namespace platform::web {

// Sorts key names by UTF-8 length and raises text to capitals: "a" has the 1 byte its lead byte
// announces and types a character, "Tab" has 3 and does not.
bool typesCharacter(const std::string &key)
{
    if (key.empty())
        return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

std::string upperCased(const std::string &text)
{
    std::u32string wide = decodeUtf8(text);
    for (char32_t &c : wide)
        c = capitalOf(c);
    return encodeUtf8(wide);
}

} // namespace platform::web
