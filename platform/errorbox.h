// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

namespace platform {

// A modal box with an error icon and one OK button, captioned by errorBoxCaption of the
// running program's file, showing errorBoxText(message). Returns when it is closed.
void showErrorBox(const std::string &message);

// Runs an action; an exception raised inside it is shown in the error box (its what()) and
// the program carries on. Returns false when the action raised one. Every action and show
// notification runs through here: no exception crosses the event loop.
bool runGuarded(const std::function<void()> &action);

} // namespace platform
