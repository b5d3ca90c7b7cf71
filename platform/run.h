// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace platform {

// What the program does inside the backend's start-up and event loop.
struct Program {
    // Creates the screens and shows the main one.
    std::function<void()> createScreens;
    // Destroys the screens with everything on them.
    std::function<void()> destroyScreens;
    // Runs once, from the event loop, after the main screen has first been painted, or
    // earlier, before the first input (a key, a click, a close) is delivered. An exception
    // escaping it is printed to standard error and ends the event loop with status 1.
    std::function<void()> afterFirstPaint;
};

// Starts the window system (a clear message and status 1 when there is none), sets the
// program's icon and fonts, creates the screens, runs the event loop until the main screen is
// closed, then destroys the screens. Returns the exit status. An exception escaping
// createScreens is printed to standard error and gives status 1.
int run(int argc, char **argv, const Program &program);

} // namespace platform
