// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real screens on the null backend: created once, driven by injected keys and clicks, with
// time that passes only while a round waits.

#include "../fixture.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"
#include "tutorial/unit3.h"

#include "platform/checkbox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/null/inject.h"
#include "platform/picturebutton.h"
#include "platform/spinfield.h"

#include <functional>
#include <string>

namespace null = platform::null;

// Creates the screens once, with music off so no sound device is needed; each call puts the
// menu back in front.
inline void setUpScreens()
{
    if (!Form2) {
        createScreens();
        Form2->CheckBox1->setChecked(false);
    }
    for (platform::Screen *screen : {static_cast<platform::Screen *>(Form1), static_cast<platform::Screen *>(Form3)})
        screen->hideScreen();
    Form2->showScreen();
    null::clearExitRequest();
    null::clearErrorBoxes();
}

// Round settings on the menu screen.
inline void chooseSettings(bool hard, bool latin, const std::string &count)
{
    (hard ? Form2->RadioButton1 : Form2->RadioButton2)->setChecked(true);
    (latin ? Form2->RadioButton4 : Form2->RadioButton3)->setChecked(true);
    Form2->SpinEdit1->setText(count);
}

// Runs `tick` every few milliseconds while a round waits, as a player at the keyboard.
class Ticker {
public:
    Ticker(uint32_t intervalMs, std::function<void()> tick) : m_timer(null::every(intervalMs, std::move(tick))) { }
    ~Ticker() { null::stopTimer(m_timer); }
    Ticker(const Ticker &) = delete;
    Ticker &operator=(const Ticker &) = delete;

private:
    int m_timer;
};

// The lower-case form of a shown capital, Latin or Cyrillic.
inline std::string lowerCase(const std::string &letter)
{
    if (letter.size() == 1)
        return std::string(1, char(letter[0] - 'A' + 'a'));
    // А–П (D0 90–9F) go to а–п (D0 B0–BF), Р–Я (D0 A0–AF) to р–я (D1 80–8F).
    const auto second = static_cast<unsigned char>(letter[1]);
    if (second < 0xA0)
        return {letter[0], char(second + 0x20)};
    return {char(0xD1), char(second - 0x20)};
}

// Starts a round from the game screen and returns when it has ended.
inline void playRound()
{
    switchScreen(Form2, Form1);
    null::click(*Form1->SpeedButton2);
}

// The colour a screen shows at a point.
inline platform::Colour shownPixel(const platform::Screen &screen, platform::Point at)
{
    const uint32_t rgb = null::shownPixels(screen).pixel(at.x, at.y);
    return platform::Colour{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

// The direct drawing on a screen: its lines, in order.
inline std::vector<null::DrawCall> linesDrawn(const platform::Screen &screen)
{
    std::vector<null::DrawCall> lines;
    for (const null::DrawCall &call : null::drawCalls(screen)) {
        if (call.kind == null::DrawCall::Line)
            lines.push_back(call);
    }
    return lines;
}
