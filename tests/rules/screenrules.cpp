// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main screen and what closing a screen does, as every backend decides them.

#include "platform/core/screenrules.h"

#include <doctest/doctest.h>

#include <array>

using platform::Closing;
using platform::MainScreen;
using platform::Screen;

TEST_CASE("the first screen made is the main one")
{
    // The rules only tell screens apart, never use them: distinct addresses stand for them.
    std::array<int, 3> places{};
    auto *a = reinterpret_cast<Screen *>(&places[0]);
    auto *b = reinterpret_cast<Screen *>(&places[1]);
    auto *c = reinterpret_cast<Screen *>(&places[2]);

    CHECK(MainScreen::get() == nullptr);
    MainScreen::made(a);
    MainScreen::made(b);
    CHECK(MainScreen::get() == a);
    CHECK(platform::closingOf(a) == Closing::EndProgram);
    CHECK(platform::closingOf(b) == Closing::Hide);
    CHECK(platform::closingOf(nullptr) == Closing::Hide);

    MainScreen::gone(b);
    CHECK(MainScreen::get() == a);
    MainScreen::gone(a);
    CHECK(MainScreen::get() == nullptr);
    CHECK(platform::closingOf(a) == Closing::Hide);

    // Once the main screen is gone, the next one made takes its place.
    MainScreen::made(c);
    CHECK(MainScreen::get() == c);
    CHECK(platform::closingOf(c) == Closing::EndProgram);
    MainScreen::gone(c);
}
