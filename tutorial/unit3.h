// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/screen.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class MemoBox;
class Picture;
class PictureButton;
} // namespace platform

// The tutorial screen: the home position of the fingers.
class TForm3 : public platform::Screen {
public:
    TForm3();
    ~TForm3() override;

    std::unique_ptr<platform::Picture> Image2; // frame, stretched to the screen
    std::unique_ptr<platform::Picture> Image1; // keyboard diagram
    std::unique_ptr<platform::Picture> Image4; // fingertips on the keys
    std::unique_ptr<platform::Picture> Image5; // the hand from the side
    std::unique_ptr<platform::PictureButton> SpeedButton1; // back to the menu
    std::unique_ptr<platform::MemoBox> Memo1; // instructions

    static const std::vector<std::string> instructions;

    // Back to the menu.
    void Button1Click();

protected:
    // A close request ends the program, as on the menu, so no running program is left without a window.
    void closeRequested() override;
};
