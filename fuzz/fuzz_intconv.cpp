// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// strToIntDef against a reference model that reads the text as a string of
// digits instead of accumulating a value, so the two share no arithmetic.

#include "platform/intconv.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int32_t fallback = 0x5EED;

bool isDecimal(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return isDecimal(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The digits with leading zeros removed ("0" stays "0"), or nothing if some are not digits.
std::optional<QString> significant(QStringView digits, bool (*isDigit)(QChar))
{
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
    }
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.sliced(first).toString();
}

// Digit strings of equal length compare as numbers.
bool notAbove(const QString &digits, const QString &limit)
{
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

int32_t model(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);

    QStringView hex;
    bool isHexText = true;
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        hex = text.sliced(2);
    else if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        hex = text.sliced(1);
    else
        isHexText = false;
    if (isHexText) {
        const auto digits = significant(hex, isHex);
        if (!digits || !notAbove(digits->toUpper(), QStringLiteral("7FFFFFFF")))
            return fallback;
        return int32_t(std::strtol(digits->toLatin1().constData(), nullptr, 16));
    }

    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    const auto digits = significant(text, isDecimal);
    if (!digits || !notAbove(*digits, negative ? QStringLiteral("2147483648") : QStringLiteral("2147483647")))
        return fallback;
    const long long magnitude = std::strtoll(digits->toLatin1().constData(), nullptr, 10);
    return int32_t(negative ? -magnitude : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // UTF-8, so that other scripts' digits and spaces reach the parser too.
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const int32_t actual = platform::strToIntDef(bytes, fallback);
    const int32_t expected = model(text);
    if (actual != expected) {
        std::fprintf(stderr, "strToIntDef(\"%s\") = %d, the model says %d\n", text.toUtf8().constData(), actual,
                     expected);
        std::abort();
    }
    return 0;
}
