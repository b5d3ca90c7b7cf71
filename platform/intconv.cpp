#include "intconv.h"

#include <optional>

namespace platform {

namespace {

constexpr uint64_t MaxPositive = 2147483647;
constexpr uint64_t MaxNegated = 2147483648;

// Only ASCII digits count: other Unicode digits are not part of the format.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The value of a non-empty run of digits, or nothing if a character is not a
// digit or the value passes limit. Stopping at the limit keeps the sum in range.
std::optional<uint64_t> parseDigits(QStringView digits, int base, uint64_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (const QChar c : digits) {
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
std::optional<QStringView> hexDigits(QStringView text)
{
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return text.sliced(1);
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return text.sliced(2);
    return std::nullopt;
}

} // namespace

int32_t strToIntDef(QStringView text, int32_t fallback)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    text = text.sliced(start);

    if (const auto hex = hexDigits(text)) {
        const auto value = parseDigits(*hex, 16, MaxPositive);
        return value ? static_cast<int32_t>(*value) : fallback;
    }

    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    const auto value = parseDigits(text, 10, negative ? MaxNegated : MaxPositive);
    if (!value)
        return fallback;
    const int64_t signedValue = static_cast<int64_t>(*value);
    return static_cast<int32_t>(negative ? -signedValue : signedValue);
}

} // namespace platform
