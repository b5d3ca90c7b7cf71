// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/intconv.h"

#include <QtTest>

#include <limits>

class TstIntConv : public QObject {
    Q_OBJECT

private slots:
    void strToIntDef_data();
    void strToIntDef();
};

namespace {
constexpr int32_t Fallback = -77;
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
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
    QTest::newRow("many leading zeros") << "000000000000000000001" << 1;
    QTest::newRow("leading spaces") << "   42" << 42;
    QTest::newRow("spaces then sign") << "  -5" << -5;
    QTest::newRow("max") << "2147483647" << Max;
    QTest::newRow("min") << "-2147483648" << Min;
    QTest::newRow("max plus one") << "2147483648" << Fallback;
    QTest::newRow("min minus one") << "-2147483649" << Fallback;
    QTest::newRow("plus min magnitude") << "+2147483648" << Fallback;
    QTest::newRow("huge") << "99999999999999999999999999" << Fallback;
    QTest::newRow("huge negative") << "-99999999999999999999999999" << Fallback;

    // Hexadecimal
    QTest::newRow("dollar") << "$1F" << 31;
    QTest::newRow("x lower") << "x1f" << 31;
    QTest::newRow("X upper") << "XAb" << 171;
    QTest::newRow("0x") << "0x10" << 16;
    QTest::newRow("0X") << "0XfF" << 255;
    QTest::newRow("hex after spaces") << "  $10" << 16;
    QTest::newRow("hex max positive") << "$7FFFFFFF" << Max;
    QTest::newRow("hex sign bit") << "$80000000" << Fallback;
    QTest::newRow("hex all ones") << "$FFFFFFFF" << Fallback;
    QTest::newRow("hex leading zeros") << "$00000000000007FFFFFFF" << Max;
    QTest::newRow("hex 33 bits") << "$100000000" << Fallback;
    QTest::newRow("hex huge") << "0xFFFFFFFFFFFFFFFFFFFF" << Fallback;

    // Not numbers
    QTest::newRow("empty") << "" << Fallback;
    QTest::newRow("spaces only") << "   " << Fallback;
    QTest::newRow("lone minus") << "-" << Fallback;
    QTest::newRow("lone plus") << "+" << Fallback;
    QTest::newRow("double sign") << "--1" << Fallback;
    QTest::newRow("space after sign") << "- 1" << Fallback;
    QTest::newRow("trailing space") << "12 " << Fallback;
    QTest::newRow("trailing letter") << "12a" << Fallback;
    QTest::newRow("decimal comma") << "1,5" << Fallback;
    QTest::newRow("decimal point") << "1.0" << Fallback;
    QTest::newRow("exponent") << "1e3" << Fallback;
    QTest::newRow("letters") << "abc" << Fallback;
    QTest::newRow("leading tab") << "\t5" << Fallback;
    QTest::newRow("inner space") << "1 2" << Fallback;
    QTest::newRow("lone dollar") << "$" << Fallback;
    QTest::newRow("0x without digits") << "0x" << Fallback;
    QTest::newRow("lone x") << "x" << Fallback;
    QTest::newRow("bad hex digit") << "$1G" << Fallback;
    QTest::newRow("hex without prefix") << "FF" << Fallback;
    QTest::newRow("signed hex") << "-$10" << Fallback;
    QTest::newRow("plus hex") << "+0x10" << Fallback;
    QTest::newRow("hex trailing space") << "$10 " << Fallback;
    QTest::newRow("two prefixes") << "$0x1" << Fallback;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << Fallback;
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12") << Fallback;
    QTest::newRow("no-break space") << QStringLiteral("\u00A05") << Fallback;
}

void TstIntConv::strToIntDef()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(platform::strToIntDef(text.toStdString(), Fallback), expected);
}

QTEST_APPLESS_MAIN(TstIntConv)
#include "tst_intconv.moc"
