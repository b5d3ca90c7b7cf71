// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The work left until after the main screen's first paint: it runs once, after that paint,
// or earlier, before the first input reaches any window; a failure stops input and the loop.

#include "platform/qt/afterfirstpaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <stdexcept>

namespace {

// Notes whether the deferred work had run when an input event reached it.
class Target : public QWidget {
public:
    // Holds on to the caller's counter by reference, so event() reads the count as it stands when
    // the input arrives; the counter must outlive the target.
    explicit Target(const int &runs) : m_runs(runs) { }
    int inputs = 0;
    // Starts at -1, which no count can equal, so a target that got no input is told apart from one
    // that got it before the work ran (0).
    int runsSeenAtInput = -1;

protected:
    bool event(QEvent *event) override
    {
        // A press, a key or a close is counted and ends here, accepted; QWidget's own handling
        // sees the other events only.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Close:
            ++inputs;
            runsSeenAtInput = m_runs;
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

private:
    const int &m_runs;
};

// sendEvent() delivers before it returns, so the target's counters can be checked right after the
// call. A kind that is neither "click" nor "key" sends a close.
void send(QWidget &target, const QString &kind)
{
    if (kind == QLatin1String("click")) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    } else if (kind == QLatin1String("key")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&target, &key);
    } else {
        QCloseEvent close;
        QApplication::sendEvent(&target, &close);
    }
}

} // namespace

class TestAfterFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterThePaint()
    {
        int runs = 0;
        QWidget window;
        window.resize(100, 100);
        platform::qt::AfterFirstPaint after([&] { ++runs; });
        after.watch(&window);
        // Turning the event loop while the window is hidden must not start the work.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0); // nothing painted yet
        window.show();
        QTRY_COMPARE(runs, 1);
        // A second paint and then an input: each could start the work if it came first, and
        // neither may start it again.
        window.repaint();
        Target other(runs);
        send(other, QStringLiteral("click"));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        QCOMPARE(other.inputs, 1);
    }

    void runsBeforeInputThatComesFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("key") << QStringLiteral("key");
        QTest::newRow("close") << QStringLiteral("close");
    }

    void runsBeforeInputThatComesFirst()
    {
        QFETCH(QString, kind);
        int runs = 0;
        QWidget window; // never shown, so never painted
        platform::qt::AfterFirstPaint after([&] { ++runs; });
        after.watch(&window);
        // The target is a window of its own, not the watched one: input to another window has to
        // start the work too.
        Target target(runs);
        send(target, kind);
        QCOMPARE(target.inputs, 1);
        // A 1 means the work was done before the click, key or close was delivered; a 0 would mean
        // the input came first.
        QCOMPARE(target.runsSeenAtInput, 1);
        send(target, kind);
        QCOMPARE(runs, 1);
        QCOMPARE(target.inputs, 2);
    }

    void failureDropsInputAndEndsTheLoop()
    {
        int runs = 0;
        QWidget window;
        platform::qt::AfterFirstPaint after([&] {
            ++runs;
            throw std::runtime_error("Не найдено изображение game_planet.jpg");
        });
        after.watch(&window);
        Target target(runs);
        int status = -1;
        // Queued, so the click arrives inside the loop that exec() starts below.
        QTimer::singleShot(0, [&] { send(target, QStringLiteral("click")); });
        // Ends the loop with 99 if the failure has not ended it, so the test fails on the status
        // instead of hanging.
        QTimer::singleShot(2000, [] { QCoreApplication::exit(99); });
        status = QCoreApplication::exec();
        QCOMPARE(status, 1);
        QCOMPARE(runs, 1);
        QCOMPARE(target.inputs, 0);
        QVERIFY(after.failed);
        // The failure lasts: input sent after the loop has ended is dropped as well.
        send(target, QStringLiteral("key"));
        QCOMPARE(target.inputs, 0);
    }
};

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_afterfirstpaint.moc"
