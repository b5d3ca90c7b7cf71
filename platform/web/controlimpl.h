// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The web backend's state behind platform::Control: every control is drawn by its screen
// into the one canvas; windowed controls (those that take input) above the graphic ones.

#include "platform/control.h"
#include "platform/types.h"

#include <string>

namespace platform {

class ScreenImpl;

// A key as the page names it ("a", "Ж", "Tab", "ArrowUp", "Backspace").
struct KeyPress {
    std::string key;
    bool shift = false;
};

class ControlImpl {
public:
    ControlImpl(ScreenImpl &screen, const Rect &bounds, bool windowed, ControlImpl *parent = nullptr);
    virtual ~ControlImpl();

    Rect geometry() const { return m_bounds; }
    void setGeometry(const Rect &rect);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Visible, and so is the group holding it.
    bool isShown() const { return m_visible && (!parent || parent->isShown()); }
    // The bounds in the screen's client area.
    Rect screenRect() const;
    // Repaints the control's area.
    void invalidate() const;

    virtual bool focusable() const { return false; }
    virtual void paint() const = 0;
    virtual void keyPressed(const KeyPress &) { }
    virtual void mousePressed(Point) { }
    virtual void mouseReleased(Point, bool) { }
    virtual void mouseMoved(Point, bool) { }
    virtual void focusChanged(bool) { invalidate(); }
    virtual void tick() { }
    // The text shown, for the page's tests (probe.cpp).
    virtual std::string text() const { return {}; }
    bool hasFocus() const;

    ScreenImpl &screen;
    Control *control = nullptr;
    ControlImpl *parent;
    const bool windowed;
    std::string accessibleName;

protected:
    Rect m_bounds;
    bool m_visible = true;
};

inline ControlImpl &implOf(const Control &control) { return *control.d; }

} // namespace platform
