// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The time of day that reseeds the letters, also past the 32-bit time_t range of 2038.

#include "platform/random.h"

#include <QtTest>

#include <chrono>
#include <cstdlib>
#include <ctime>

// Sets the process's time zone for each row, turns a count of milliseconds since the epoch into a
// system_clock time and compares the local time of day with the expected milliseconds. The zone is
// global state, so cleanupTestCase() removes it at the end.
class TstTimeOfDay : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void millisecondsOfDay_data();
    void millisecondsOfDay();
};

void TstTimeOfDay::cleanupTestCase()
{
    unsetenv("TZ");
    tzset();
}

void TstTimeOfDay::millisecondsOfDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("msSinceEpoch");
    QTest::addColumn<qint64>("expected");

    // 64-bit, so products such as 2147483648 * s do not overflow.
    const qint64 h = 3600000, m = 60000, s = 1000;
    QTest::newRow("epoch") << QByteArray("UTC0") << qint64(0) << qint64(0);
    QTest::newRow("last 32-bit second") << QByteArray("UTC0") << 2147483647 * s << 3 * h + 14 * m + 7 * s;
    QTest::newRow("first second past it") << QByteArray("UTC0") << 2147483648 * s + 250 << 3 * h + 14 * m + 8 * s + 250;
    // 2040-02-29 13:14:15.678 UTC
    QTest::newRow("2040 UTC") << QByteArray("UTC0") << 2214134055678LL << 13 * h + 14 * m + 15 * s + 678;
    // POSIX zones count west as positive: MSK-3 is three hours ahead, making 13:14 into 16:14.
    QTest::newRow("2040 Moscow") << QByteArray("MSK-3") << 2214134055678LL << 16 * h + 14 * m + 15 * s + 678;
    // 02:59:59.999 UTC, five hours back.
    QTest::newRow("2040 west, day before")
        << QByteArray("EST5") << 2214097200000LL - 1 << 21 * h + 59 * m + 59 * s + 999;
    // Must round down, not towards zero: -500 ms is 23:59:59.500 of the day before.
    QTest::newRow("before the epoch") << QByteArray("UTC0") << qint64(-500) << 23 * h + 59 * m + 59 * s + 500;
}

void TstTimeOfDay::millisecondsOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, msSinceEpoch);
    QFETCH(qint64, expected);
    setenv("TZ", zone.constData(), 1);
    tzset();
    const std::chrono::system_clock::time_point at{std::chrono::milliseconds(msSinceEpoch)};
    QCOMPARE(platform::millisecondsOfDay(at), expected);
}

QTEST_APPLESS_MAIN(TstTimeOfDay)
#include "tst_timeofday.moc"
