// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/utf8.h"

namespace platform {

// The lead byte gives the length, and the mask keeps its payload bits; each following byte adds
// six more. For the bytes D0 B0, length is 2, D0 & 1F is 10 hex, and shifting in 30 hex makes
// U+0430.
std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

// The limits are the first values that no longer fit 7, 11 and 16 payload bits, so each character
// takes the shortest form.
std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Continuation bytes have the top bits 10; the loop steps back over them, and the cut then takes
// the lead byte as well. Empty text stays empty.
std::string withoutLastCharacter(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

char32_t capitalOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // The basic Cyrillic letters lie 0x20 above their capitals, the extensions 0x50: ё, U+0451,
    // becomes U+0401.
    if (c >= U'а' && c <= U'я')
        return c - 0x20;
    if (c >= U'ѐ' && c <= U'џ')
        return c - 0x50;
    return c;
}

} // namespace platform
