// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

namespace platform {

// A filled circle inside its bounds with a one-pixel solid outline. Graphic control.
class Shape : public Control {
public:
    explicit Shape(Screen &owner, const Rect &bounds = {0, 0, 65, 65});
    ~Shape() override;

    Colour brushColour() const;
    void setBrushColour(Colour colour);
    Colour penColour() const;
    void setPenColour(Colour colour);
};

} // namespace platform
