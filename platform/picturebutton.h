// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <functional>
#include <string>

namespace platform {

// A flat 196 x 24 button whose face is a built-in picture; the face's bottom-left colour is
// transparent. A thin raised frame shows while the pointer is over it, a sunken one while
// the left button is held down on it (the face then moves one pixel right and down). Only
// the left mouse button works it; its action runs, through runGuarded, on release over it.
// It never takes the keyboard focus.
class PictureButton : public Control {
public:
    static constexpr int buttonWidth = 196;
    static constexpr int buttonHeight = 24;

    // word is the word on the face, told to screen readers.
    PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft);
    ~PictureButton() override;

    void setAction(std::function<void()> action);
    // Runs the action as a release of the left button over the button would.
    void click();
};

} // namespace platform
