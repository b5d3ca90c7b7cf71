// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/intconv.h"

#include <QtTest>

#include <limits>

// Runs platform::strToIntDef over a table of texts. Each row holds a text and the number it must
// give, or the fallback where the text has to be refused.
class TstIntConv : public QObject {
    Q_OBJECT

private slots:
    void strToIntDef_data();
    void strToIntDef();
};

namespace {
// No accepted row expects -77, so getting it back can only mean that the text was refused.
constexpr int32_t fallback = -77;
constexpr int32_t maxValue = std::numeric_limits<int32_t>::max();
constexpr int32_t minValue = std::numeric_limits<int32_t>::min();
} // namespace

void TstIntConv::strToIntDef_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Decimal
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plain") << "30" << 30;
    QTest::newRow("plus") << "+12" << 12;
    QTest::newRow("minus") << "-12" << -12;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    // Leading zeros do not count towards overflow, so the number of digits alone cannot decide it.
    QTest::newRow("many leading zeros") << "000000000000000000001" << 1;
    QTest::newRow("leading spaces") << "   42" << 42;
    QTest::newRow("spaces then sign") << "  -5" << -5;
    // The range is lopsided: 2147483648 is accepted only with a minus sign, so the limit depends
    // on the sign.
    QTest::newRow("max") << "2147483647" << maxValue;
    QTest::newRow("min") << "-2147483648" << minValue;
    QTest::newRow("max plus one") << "2147483648" << fallback;
    QTest::newRow("min minus one") << "-2147483649" << fallback;
    QTest::newRow("plus min magnitude") << "+2147483648" << fallback;
    // Too big even for 64 bits, so a wider accumulator alone would not catch the overflow.
    QTest::newRow("huge") << "99999999999999999999999999" << fallback;
    QTest::newRow("huge negative") << "-99999999999999999999999999" << fallback;

    // Hexadecimal
    QTest::newRow("dollar") << "$1F" << 31;
    QTest::newRow("x lower") << "x1f" << 31;
    // Digits may mix cases: A is 10 and b is 11, so 10 * 16 + 11 = 171.
    QTest::newRow("X upper") << "XAb" << 171;
    QTest::newRow("0x") << "0x10" << 16;
    QTest::newRow("0X") << "0XfF" << 255;
    QTest::newRow("hex after spaces") << "  $10" << 16;
    QTest::newRow("hex max positive") << "$7FFFFFFF" << maxValue;
    // Hexadecimal stops at 31 bits. A set top bit is refused, not read as a negative number.
    QTest::newRow("hex sign bit") << "$80000000" << fallback;
    QTest::newRow("hex all ones") << "$FFFFFFFF" << fallback;
    QTest::newRow("hex leading zeros") << "$00000000000007FFFFFFF" << maxValue;
    QTest::newRow("hex 33 bits") << "$100000000" << fallback;
    QTest::newRow("hex huge") << "0xFFFFFFFFFFFFFFFFFFFF" << fallback;

    // Not numbers
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("spaces only") << "   " << fallback;
    QTest::newRow("lone minus") << "-" << fallback;
    QTest::newRow("lone plus") << "+" << fallback;
    QTest::newRow("double sign") << "--1" << fallback;
    // Spaces are skipped only at the very front, before a sign or prefix; anywhere else they spoil
    // the text.
    QTest::newRow("space after sign") << "- 1" << fallback;
    QTest::newRow("trailing space") << "12 " << fallback;
    QTest::newRow("trailing letter") << "12a" << fallback;
    QTest::newRow("decimal comma") << "1,5" << fallback;
    QTest::newRow("decimal point") << "1.0" << fallback;
    QTest::newRow("exponent") << "1e3" << fallback;
    QTest::newRow("letters") << "abc" << fallback;
    // Only the plain space is skipped, not other white space.
    QTest::newRow("leading tab") << "\t5" << fallback;
    QTest::newRow("inner space") << "1 2" << fallback;
    QTest::newRow("lone dollar") << "$" << fallback;
    QTest::newRow("0x without digits") << "0x" << fallback;
    QTest::newRow("lone x") << "x" << fallback;
    QTest::newRow("bad hex digit") << "$1G" << fallback;
    QTest::newRow("hex without prefix") << "FF" << fallback;
    // A sign and a hexadecimal prefix exclude each other.
    QTest::newRow("signed hex") << "-$10" << fallback;
    QTest::newRow("plus hex") << "+0x10" << fallback;
    QTest::newRow("hex trailing space") << "$10 " << fallback;
    QTest::newRow("two prefixes") << "$0x1" << fallback;
    // Digits outside ASCII are refused, although Unicode classes them as decimal digits.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << fallback;
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12") << fallback;
    QTest::newRow("no-break space") << QStringLiteral("\u00A05") << fallback;
}

void TstIntConv::strToIntDef()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // toStdString gives UTF-8, so the non-ASCII rows arrive as several bytes per character.
    QCOMPARE(platform::strToIntDef(text.toStdString(), fallback), expected);
}

QTEST_APPLESS_MAIN(TstIntConv)
#include "tst_intconv.moc"
