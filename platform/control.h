// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/types.h"

#include <memory>
#include <string>

namespace platform {

class ControlImpl;
class Screen;

// Something placed on a screen, at a rectangle of its client area. The screen owns
// its controls (as std::unique_ptr members) and outlives them. The backend keeps its
// state in a ControlImpl of its own kind.
class Control {
public:
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    Rect geometry() const;
    void setGeometry(const Rect &rect);
    int left() const { return geometry().left; }
    int top() const { return geometry().top; }
    int width() const { return geometry().width; }
    int height() const { return geometry().height; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    bool isVisible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Gives the keyboard focus to the control (controls that cannot take it ignore this).
    void setFocus();
    bool hasFocus() const;

    // The name a screen reader says for the control.
    void setAccessibleName(const std::string &name);

    Screen &screen() const { return owner; }
    ControlImpl &impl() const { return *d; }

protected:
    Control(Screen &owner, std::unique_ptr<ControlImpl> impl);

private:
    Screen &owner;
    std::unique_ptr<ControlImpl> d;
};

} // namespace platform
