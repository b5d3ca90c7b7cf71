// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared state behind platform::Control: every kind of control in one record.

#include "platform/control.h"
#include "platform/controls/backend.h"
#include "platform/core/spinmodel.h"
#include "platform/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Bell;
class GroupBox;
class ScreenImpl;

enum class ControlKind {
    Picture,
    Shape,
    Label,
    PictureButton,
    EditBox,
    MemoBox,
    GroupBox,
    RadioButton,
    CheckBox,
    SpinField
};

class ControlImpl {
public:
    ControlImpl(ScreenImpl &screen, ControlKind kind, const Rect &bounds) : screen(screen), kind(kind), bounds(bounds)
    {
    }

    // Graphic controls have no window: they are painted into the screen, below every windowed one.
    bool isGraphic() const
    {
        return kind == ControlKind::Picture || kind == ControlKind::Shape || kind == ControlKind::Label
               || kind == ControlKind::PictureButton;
    }
    // Whether the control could hold the keyboard focus.
    bool takesFocus() const { return !isGraphic() && kind != ControlKind::GroupBox; }
    // Its rectangle in the screen's client area (a radio button's bounds are its group's).
    Rect screenRect() const;
    // Shown, and so are the group it sits in.
    bool isShown() const;
    // Shows a change: repaints the control's area, updates a native edit.
    void repaint() const;

    ScreenImpl &screen;
    const ControlKind kind;
    Control *control = nullptr;
    Rect bounds;
    bool visible = true;
    std::string accessibleName;

    std::string text; // a caption, a label's or a field's text
    std::vector<std::string> lines;
    Look look;
    std::string pictureName;
    bool stretched = false;
    bool fillsClientArea = false;
    Colour brush{0xFF, 0xFF, 0xFF};
    Colour pen{0, 0, 0};
    bool checked = false;
    bool upperCase = false;
    bool readOnly = false;
    bool frame = true;
    bool keepsSelection = false;
    bool selectedAll = false; // a field's text wholly selected, so typing replaces it
    GroupBox *group = nullptr;
    std::function<void()> action;
    bool pressed = false; // a picture button held down with the pointer over it
    bool hovered = false; // the pointer over a picture button
    std::unique_ptr<spin::Repeat> repeat; // a count field's held arrow
    Bell *bell = nullptr; // what a count field's refused key rings (nullptr: beep())
    int repeatTimer = 0;
    std::unique_ptr<controls::NativeEdit> native; // the toolkit's edit, where the backend has one
};

inline ControlImpl &implOf(const Control &control) { return *control.d; }

} // namespace platform
