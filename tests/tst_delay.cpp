// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The paced wait: full length, wrap-safe, events handled while waiting.

#include "screenfixture.h"

#include "platform/core/clock.h"
#include "platform/tickcounter.h"

#include <QElapsedTimer>

#include <memory>

// The steady clock with its tick count shifted.
class ShiftedClock final : public platform::Clock {
public:
    explicit ShiftedClock(uint32_t offset) : m_offset(offset) { }
    int64_t nanoseconds() const override { return platform::steadyClock().nanoseconds(); }
    uint32_t milliseconds() const override { return platform::steadyClock().milliseconds() + m_offset; }

private:
    uint32_t m_offset;
};

class TstDelay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpScreens(); }

    void lastsItsFullTime_data()
    {
        QTest::addColumn<qint64>("ticksBeforeWrap");
        QTest::addColumn<int>("ms");
        QTest::newRow("ordinary") << qint64(-1) << 20;
        QTest::newRow("spans the wrap") << qint64(5) << 20;
        QTest::newRow("ends on the wrap") << qint64(10) << 10;
        QTest::newRow("starts at the last tick") << qint64(1) << 15;
    }

    void lastsItsFullTime()
    {
        QFETCH(qint64, ticksBeforeWrap);
        QFETCH(int, ms);
        std::unique_ptr<ShiftedClock> shifted;
        std::unique_ptr<platform::ClockReplacement> replacement;
        if (ticksBeforeWrap >= 0) {
            // Shift the counter so that it reads 2^32 - ticksBeforeWrap now.
            const uint32_t now = platform::tickCount();
            shifted = std::make_unique<ShiftedClock>(uint32_t(0) - uint32_t(ticksBeforeWrap) - now);
            replacement = std::make_unique<platform::ClockReplacement>(*shifted);
        }
        // Events every millisecond wake the wait often, as keys and repaints do in a round.
        Ticker busy(1, [] {});
        QElapsedTimer clock;
        clock.start();
        const uint32_t start = platform::tickCount();
        Form1->Delay(ms);
        const uint32_t elapsedTicks = platform::tickCount() - start;
        QVERIFY2(clock.nsecsElapsed() >= qint64(ms) * 1000000, qPrintable(QString::number(clock.nsecsElapsed())));
        QVERIFY(elapsedTicks >= uint32_t(ms));
        QVERIFY2(clock.elapsed() < ms + 1000, "a wrap must not stretch the wait");
    }

    void dispatchesOnceEvenForNoTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
        QTest::newRow("most negative") << int(0x80000000);
    }

    void dispatchesOnceEvenForNoTime()
    {
        QFETCH(int, ms);
        bool delivered = false;
        QMetaObject::invokeMethod(
            QApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);
        Form1->Delay(ms);
        QVERIFY(delivered);
    }

    void keystrokeDuringWaitArrivesBeforeItReturns()
    {
        switchScreen(Form2, Form1);
        QCoreApplication::processEvents(); // the screen's first paint is no part of the wait
        Form1->Edit1->clear();
        after(5, [] { typeText(Form1->Edit1, QStringLiteral("ж")); });
        Form1->Delay(40);
        QCOMPARE(qs(Form1->Edit1->text()), QStringLiteral("Ж"));
        switchScreen(Form1, Form2);
    }
};

QTEST_MAIN(TstDelay)
#include "tst_delay.moc"
