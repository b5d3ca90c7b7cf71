// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

// One line of text on an opaque background, sized to its text. Graphic control.
class Label : public Control {
public:
    Label(Screen &owner, Point topLeft, const std::string &text, const Look &look);
    ~Label() override;

    std::string text() const;
    void setText(const std::string &text);
};

} // namespace platform
