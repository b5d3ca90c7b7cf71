// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/screen.h"

#include <memory>

namespace platform {
class Bell;
class CheckBox;
class GroupBox;
class Label;
class MemoBox;
class Picture;
class PictureButton;
class RadioButton;
class SpinField;
} // namespace platform

// The menu screen, the main screen: the description, the round settings and the way on.
class TForm2 : public platform::Screen {
public:
    // The letter count's refused keys ring bell (nullptr: the system's).
    explicit TForm2(platform::Bell *bell = nullptr);
    ~TForm2() override;

    std::unique_ptr<platform::Picture> Image1; // frame
    std::unique_ptr<platform::Label> Label1; // caption of the letter count
    std::unique_ptr<platform::Picture> Image5; // decoration
    std::unique_ptr<platform::PictureButton> SpeedButton1; // to the game
    std::unique_ptr<platform::PictureButton> SpeedButton2; // end the program
    std::unique_ptr<platform::PictureButton> SpeedButton3; // to the tutorial
    std::unique_ptr<platform::SpinField> SpinEdit1; // letter count
    std::unique_ptr<platform::MemoBox> Memo1; // description
    std::unique_ptr<platform::GroupBox> GroupBox1; // level
    std::unique_ptr<platform::RadioButton> RadioButton2; // easy
    std::unique_ptr<platform::RadioButton> RadioButton1; // hard
    std::unique_ptr<platform::GroupBox> GroupBox2; // character set
    std::unique_ptr<platform::RadioButton> RadioButton3; // Cyrillic
    std::unique_ptr<platform::RadioButton> RadioButton4; // Latin
    std::unique_ptr<platform::CheckBox> CheckBox1; // music

    // The letter count as it stands in the field; text that is not an integer counts as 0.
    int letterCount() const;

    // To the game screen, then the star field.
    void Button2Click();
    // To the tutorial screen.
    void Image4Click();
    // Closes the game screen, then this one, which ends the program.
    void Button1Click();
};
