// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main screen and what closing a screen does, as every backend decides them.

#include "platform/core/screenrules.h"

#include <QtTest>

#include <array>

using platform::Closing;
using platform::MainScreen;
using platform::Screen;

class TstScreenRules : public QObject {
    Q_OBJECT

private slots:
    void firstScreenMadeIsTheMainOne()
    {
        // The rules only tell screens apart, never use them: distinct addresses stand for them.
        std::array<int, 3> places{};
        auto *a = reinterpret_cast<Screen *>(&places[0]);
        auto *b = reinterpret_cast<Screen *>(&places[1]);
        auto *c = reinterpret_cast<Screen *>(&places[2]);

        QCOMPARE(MainScreen::get(), nullptr);
        MainScreen::made(a);
        MainScreen::made(b);
        QCOMPARE(MainScreen::get(), a);
        QCOMPARE(platform::closingOf(a), Closing::EndProgram);
        QCOMPARE(platform::closingOf(b), Closing::Hide);
        QCOMPARE(platform::closingOf(nullptr), Closing::Hide);

        MainScreen::gone(b);
        QCOMPARE(MainScreen::get(), a);
        MainScreen::gone(a);
        QCOMPARE(MainScreen::get(), nullptr);
        QCOMPARE(platform::closingOf(a), Closing::Hide);

        // Once the main screen is gone, the next one made takes its place.
        MainScreen::made(c);
        QCOMPARE(MainScreen::get(), c);
        QCOMPARE(platform::closingOf(c), Closing::EndProgram);
        MainScreen::gone(c);
    }
};

QTEST_MAIN(TstScreenRules)
#include "tst_screenrules.moc"
