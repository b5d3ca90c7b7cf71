// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The count field's rules, apart from the toolkit: what typing lets in, a step, and the
// timing of a held arrow's repeats.

#include "platform/core/clock.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::spin {

// Whether typed text goes in: digits, signs, the decimal separator and control characters
// other than Enter. Whatever else is typed is refused, with a beep.
bool letsIn(std::u32string_view typed, std::u32string_view decimalSeparator);

// The number a text stands for: strToIntDef(text, 0).
int32_t valueOf(const std::string &text);

// The text after a step of delta from text: valueOf(text) + delta, held at the ends of
// the int32 range.
std::string stepped(const std::string &text, int delta);

// The frame and the lines between the parts: 75 % of the way from the background to a
// neutral grey, so they read on light and dark backgrounds alike.
Colour lineColour(Colour background);
// An arrow's face: 30 %, or 60 % while it shows pressed.
Colour faceColour(Colour background, bool down);

// A held arrow. Its first repeat is due SpinField::repeatDelayMs after the press, then one
// every SpinField::repeatIntervalMs, each measured from the press, so lateness never adds up and no repeat
// comes early; a late repeat takes the place of those it missed. With the pointer off the
// arrow the repeats pass without a step. The release over the arrow adds one more step.
class Repeat {
public:
    explicit Repeat(const Clock &clock = steadyClock()) : m_clock(clock) { }

    // An arrow is pressed: step is +1 for the upper, -1 for the lower.
    void press(int step);
    // The pointer moved onto (over) or off the pressed arrow.
    void pointerOver(bool over) { m_down = over; }
    // The repeat timer fired: the step to make now, 0 for none.
    int fire();
    // Milliseconds, rounded up, until the next repeat is due; 0 when it is due.
    int64_t msToNext() const;
    // The button is let go: the step a release over the arrow adds, otherwise 0.
    int release(bool over);
    // The press ends without a step (the field hidden, disabled or left).
    void cancel() { m_held = 0; }

    // +1 or -1 while an arrow is held, otherwise 0.
    int pressedStep() const { return m_held; }
    // Whether the held arrow shows pressed (the pointer is on it).
    bool arrowDown() const { return m_held != 0 && m_down; }

private:
    int64_t nextDueNs() const;

    const Clock &m_clock;
    int m_held = 0;
    bool m_down = false;
    int64_t m_pressedAtNs = 0;
    int m_repeats = 0;
};

} // namespace platform::spin
