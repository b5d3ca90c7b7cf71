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
    // Each moves one edge or changes one size, keeping the rest of the rectangle.
    void setLeft(int left) { setGeometry(with(&Rect::left, left)); }
    void setTop(int top) { setGeometry(with(&Rect::top, top)); }
    void setWidth(int width) { setGeometry(with(&Rect::width, width)); }
    void setHeight(int height) { setGeometry(with(&Rect::height, height)); }

    bool isVisible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Gives the keyboard focus to the control (controls that cannot take it ignore this).
    void setFocus();
    bool hasFocus() const;

    // The name a screen reader says for the control.
    void setAccessibleName(const std::string &name);

    Screen &screen() const { return m_owner; }

protected:
    Control(Screen &owner, std::unique_ptr<ControlImpl> impl);

private:
    // The backend reaches its state through this, declared in its own private header.
    friend ControlImpl &implOf(const Control &control);

    Rect with(int Rect::*field, int value) const
    {
        Rect r = geometry();
        r.*field = value;
        return r;
    }

    Screen &m_owner;
    std::unique_ptr<ControlImpl> d;
};

} // namespace platform
