// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/intconv.h"

#include <optional>

namespace platform {

namespace {

constexpr uint64_t maxPositive = 2147483647;
constexpr uint64_t maxNegated = 2147483648;

// Only ASCII digits count: other Unicode digits are not part of the format.
int digitValue(char u, int base)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value of a non-empty run of digits, or nothing if a character is not a
// digit or the value passes limit. Stopping at the limit keeps the sum in range.
std::optional<uint64_t> parseDigits(std::string_view digits, int base, uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

// The digits after a hexadecimal prefix, or nothing if text has no such prefix.
std::optional<std::string_view> hexDigits(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return text.substr(1);
    if (text.starts_with("0x") || text.starts_with("0X"))
        return text.substr(2);
    return std::nullopt;
}

} // namespace

int32_t strToIntDef(std::string_view text, int32_t fallback)
{
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    text = text.substr(start);

    if (const auto hex = hexDigits(text)) {
        const auto value = parseDigits(*hex, 16, maxPositive);
        return value ? static_cast<int32_t>(*value) : fallback;
    }

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text = text.substr(1);
    const auto value = parseDigits(text, 10, negative ? maxNegated : maxPositive);
    if (!value)
        return fallback;
    const int64_t signedValue = static_cast<int64_t>(*value);
    return static_cast<int32_t>(negative ? -signedValue : signedValue);
}

} // namespace platform
