// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

// A built-in picture (see pictures.h), drawn at its own size from its top-left corner,
// or stretched to its bounds. Graphic control: no window of its own, never focused.
class Picture : public Control {
public:
    // Takes the picture's natural size, at topLeft.
    Picture(Screen &owner, const std::string &name, Point topLeft = {});
    ~Picture() override;

    bool isStretched() const;
    void setStretched(bool stretch);
    // Follows the screen's client area, as a control aligned to it (drawn at natural size
    // from the top-left corner unless stretched).
    bool fillsClientArea() const;
    void setFillsClientArea(bool fill);
};

} // namespace platform
