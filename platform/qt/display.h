// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform::qt {

// Whether a window system can be reached. Where the window system is found through
// the environment (X11, Wayland), creating the application without one makes Qt abort,
// so the program checks first and explains instead.
bool displayAvailable();

// Settings for the window system, to be made before the application object exists.
// On X11 small repaints go to the server as plain requests rather than through shared
// memory, whose completion costs a round trip on each of the round's hundred repaints
// a second.
void prepareWindowSystem();

// While it lives, a display that is named but cannot be reached ends the program with
// a message and status 1, where Qt would abort. Wrap the creation of the application in it.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};

} // namespace platform::qt
