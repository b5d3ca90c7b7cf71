// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <cstdint>
#include <string>

namespace platform {

class Bell;

// A text field for a whole number with two small arrow buttons at its right, all in one Look
// (the arrows too: background, glyph in the text colour).
//
// There is no range and the step is 1. The text is free: pasting puts any text in unchanged,
// while typing is limited to digits, signs and the decimal separator (other characters beep).
// Up/Down keys and the arrows step: the text is read with strToIntDef(text, 0), the step
// stops at the ends of the 32-bit range and the new number is selected. Focus selects all.
//
// Holding an arrow repeats its step: the first repeat comes no earlier than repeatDelayMs
// after the press, then one every repeatIntervalMs measured from the press, while the pointer
// stays on the arrow; the release over the arrow adds one more step.
class SpinField : public Control {
public:
    static constexpr int repeatDelayMs = 400;
    static constexpr int repeatIntervalMs = 100;
    static constexpr int arrowWidth = 13;

    // A refused key rings bell; nullptr: the system's (beep()).
    SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell = nullptr);
    ~SpinField() override;

    std::string text() const;
    void setText(const std::string &text);
    // strToIntDef(text(), 0).
    int32_t value() const;
};

} // namespace platform
