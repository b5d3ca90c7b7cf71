// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/display.h"

#include <QtTest>

#include <array>

// Each row sets the three variables and asks displayAvailable() for its answer. Qt Test calls
// init() and cleanup() around every row, so no row sees the values of another.
class TstDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void displayAvailable_data();
    void displayAvailable();

private:
    // The index ties the arrays together: m_saved, m_wasSet and the values in displayAvailable()
    // follow this order.
    static constexpr std::array<const char *, 3> names{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::array<QByteArray, 3> m_saved;
    // Kept apart from the value, so a variable that was set but empty comes back empty instead of
    // being removed.
    std::array<bool, 3> m_wasSet{};
};

void TstDisplay::init()
{
    for (size_t i = 0; i < names.size(); ++i) {
        m_wasSet[i] = qEnvironmentVariableIsSet(names[i]);
        m_saved[i] = qgetenv(names[i]);
    }
}

void TstDisplay::cleanup()
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (m_wasSet[i])
            qputenv(names[i], m_saved[i]);
        else
            qunsetenv(names[i]);
    }
}

void TstDisplay::displayAvailable_data()
{
    // Values of QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY; a null value leaves it unset.
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<bool>("expected");

    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << false;
    // A variable set to an empty value counts as if it were not set.
    QTest::newRow("all empty") << QByteArray("") << QByteArray("") << QByteArray("") << false;
    QTest::newRow("x11") << QByteArray() << QByteArray(":0") << QByteArray() << true;
    // One name that is not empty is enough, even beside an empty DISPLAY.
    QTest::newRow("wayland") << QByteArray() << QByteArray("") << QByteArray("wayland-0") << true;
    QTest::newRow("named plugin") << QByteArray("offscreen") << QByteArray() << QByteArray() << true;
}

void TstDisplay::displayAvailable()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    QSKIP("The window system is not found through the environment here");
#endif
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, wayland);
    const std::array<QByteArray, 3> values{platform, x11, wayland};
    for (size_t i = 0; i < names.size(); ++i) {
        // Null, not empty: QByteArray("") is empty but not null, so the "all empty" row really
        // sets the variables.
        if (values[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i]);
    }
    QFETCH(bool, expected);
    QCOMPARE(platform::qt::displayAvailable(), expected);
}

// Without a GUI application no platform plugin is loaded, so the test runs without a display and
// may change QT_QPA_PLATFORM freely.
QTEST_GUILESS_MAIN(TstDisplay)
#include "tst_display.moc"
