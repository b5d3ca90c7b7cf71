// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which screen is the main one, and what closing a screen does.

namespace platform {

class Screen;

// The first screen made is the main screen, for as long as it lives; once it is gone, the
// next screen made is.
class MainScreen {
public:
    static void made(Screen *screen);
    static void gone(Screen *screen);
    static Screen *get();
};

enum class Closing {
    Hide, // the screen is hidden
    EndProgram // the loop is asked to end once the running action has returned
};

// What closeScreen() does to screen.
Closing closingOf(const Screen *screen);

} // namespace platform
