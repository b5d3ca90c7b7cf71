// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

// A single-line edit box with a sunken frame, in a Look (background, text colour, font).
class EditBox : public Control {
public:
    EditBox(Screen &owner, const Rect &bounds, const Look &look);
    ~EditBox() override;

    std::string text() const;
    void setText(const std::string &text);
    void clear() { setText({}); }

    // Turns every letter to a capital as it arrives (typed or pasted).
    bool isUpperCase() const;
    void setUpperCase(bool upper);
    // Read-only: the text can be selected but not changed; still in the focus order.
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    // Without a frame the text fills the bounds.
    bool hasFrame() const;
    void setFrame(bool frame);
};

} // namespace platform
