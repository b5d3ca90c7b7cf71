// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/checkbox.h"

#include "platform/win32/choice.h"

namespace platform {

namespace {

// Adds to the shared choice window what a check box decides for itself, that a click flips its
// mark, and passes the public CheckBox's calls on to it.
class CheckBoxImpl : public win32::ChoiceImpl {
public:
    // The null parent makes WindowImpl use the screen's own window.
    CheckBoxImpl(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
        : ChoiceImpl(owner, nullptr, Kind::Check, bounds, look, caption)
    {
    }

protected:
    void clicked() override { setChecked(!isChecked()); }
};

// The cast holds because CheckBox's constructor is given a CheckBoxImpl and nothing else.
CheckBoxImpl &self(const CheckBox &box) { return static_cast<CheckBoxImpl &>(implOf(box)); }

} // namespace

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<CheckBoxImpl>(owner, caption, bounds, look))
{
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const { return self(*this).isChecked(); }

void CheckBox::setChecked(bool checked) { self(*this).setChecked(checked); }

} // namespace platform
