// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

// A check box with its caption at the right, in a Look; Space toggles it.
class CheckBox : public Control {
public:
    CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look);
    ~CheckBox() override;

    bool isChecked() const;
    void setChecked(bool checked);
};

} // namespace platform
