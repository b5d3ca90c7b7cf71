// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The paced wait: full length, wrap-safe, events handled while waiting.

#include "screenfixture.h"

#include "platform/tickcounter.h"

#include <QElapsedTimer>

class TstDelay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpScreens(); }

    // On the wall clock; its wrap and the exact lengths are null_delay's, on the null backend's clock.
    void lastsItsFullTime()
    {
        const int ms = 20;
        // Events every millisecond wake the wait often, as keys and repaints do in a round.
        Ticker busy(1, [] {});
        QElapsedTimer clock;
        clock.start();
        const uint32_t start = platform::systemClock().milliseconds();
        Form1->Delay(ms);
        const uint32_t elapsedTicks = platform::systemClock().milliseconds() - start;
        QVERIFY2(clock.nsecsElapsed() >= qint64(ms) * 1000000, qPrintable(QString::number(clock.nsecsElapsed())));
        QVERIFY(elapsedTicks >= uint32_t(ms));
        QVERIFY2(clock.elapsed() < ms + 1000, "the wait must not stretch");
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
