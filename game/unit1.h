// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/mediaplayer.h"
#include "platform/screen.h"
#include "platform/tickcounter.h"

#include <memory>

enum class HintChange;

namespace platform {
class EditBox;
class Label;
class Picture;
class PictureButton;
class Shape;
} // namespace platform

// The game screen: the ships, the planet, the ball, the letter and input boxes and the round.
class TForm1 : public platform::Screen {
public:
    // music makes the tunes' synthesizer (empty: the platform's); clock times the waits.
    explicit TForm1(platform::MidiBackendFactory music = {}, const platform::Clock &clock = platform::systemClock());
    ~TForm1() override;

    std::unique_ptr<platform::Picture> Image1; // attacking ship
    std::unique_ptr<platform::Picture> Image2; // defending ship
    std::unique_ptr<platform::Picture> Image3; // planet
    std::unique_ptr<platform::Shape> Shape1; // the ball
    std::unique_ptr<platform::PictureButton> SpeedButton1; // Back
    std::unique_ptr<platform::PictureButton> SpeedButton2; // Start
    std::unique_ptr<platform::PictureButton> SpeedButton3; // Exit
    std::unique_ptr<platform::Label> Label1; // counter
    std::unique_ptr<platform::EditBox> Edit1; // input box
    std::unique_ptr<platform::EditBox> Edit2; // letter box
    std::unique_ptr<platform::MediaPlayer> MediaPlayer1; // easy-level tune
    std::unique_ptr<platform::MediaPlayer> MediaPlayer2; // hard-level tune
    // Asks the player to switch the keyboard layout when the round's letters cannot be typed,
    // in two lines: the request, then the layout to switch to.
    std::unique_ptr<platform::Label> layoutHint;
    std::unique_ptr<platform::Label> layoutHintTarget;

    // Start: runs a whole round and returns when it has ended.
    void BitBtn1Click();
    // Back to the menu.
    void Image4Click();
    // Ends the program.
    void Button1Click();
    // Waits ms milliseconds while the user interface stays alive.
    void Delay(int ms);

protected:
    void FormShow() override;
    // A close request does what Exit does, so no running program is left without a window.
    void closeRequested() override;

private:
    void applyLayoutHint(HintChange change);
    void showLayoutHint(bool show);

    const platform::Clock &m_clock;
};
