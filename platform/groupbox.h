// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

class RadioButton;

// A frame with a caption in its top edge, holding radio buttons of which at most one is
// checked. Arrow keys move the check and the focus within the group; in a screen's focus
// order the group stands for its checked button.
class GroupBox : public Control {
public:
    GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look);
    ~GroupBox() override;

    const Look &look() const { return m_look; }
    // The checked button, or nullptr.
    RadioButton *checkedButton() const;

private:
    Look m_look;
};

// A radio button inside a group box, in the group's look; bounds are relative to the group.
class RadioButton : public Control {
public:
    RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds);
    ~RadioButton() override;

    GroupBox &group() const { return m_group; }
    bool isChecked() const;
    // Checking a button unchecks the group's other buttons.
    void setChecked(bool checked);

private:
    GroupBox &m_group;
};

} // namespace platform
