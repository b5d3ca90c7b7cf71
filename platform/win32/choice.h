// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: radio buttons and check boxes painted as the shared looks
// describe them.
//
// The system's buttons draw their circle, box and marks in system or theme colours whatever
// WM_CTLCOLORBTN answers, so these are windows of our own class, with the button's mouse and
// Space key behaviour.

#include "platform/win32/controlimpl.h"

namespace platform::win32 {

class ChoiceImpl : public WindowImpl {
public:
    enum class Kind { Radio, Check };

    ChoiceImpl(Screen &owner, HWND parent, Kind kind, const Rect &bounds, const Look &look, const std::string &caption);

    bool isChecked() const { return m_checked; }
    void setChecked(bool on);

    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;

protected:
    // A click, by the mouse released over the control or by Space.
    virtual void clicked() = 0;
    // Keys the control handles beyond Space and Tab (a radio button's arrows).
    virtual bool key(UINT) { return false; }

private:
    void paint(HDC dc) const override;
    void setPressed(bool on);

    Kind m_kind;
    bool m_checked = false;
    bool m_pressed = false; // drawn pushed in: mouse held over it, or Space held
    bool m_mouseHeld = false; // the left button went down on it and is still down
};

} // namespace platform::win32
