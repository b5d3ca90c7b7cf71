// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web/controlimpl.h"
#include "platform/web/screenimpl.h"

namespace platform {

ControlImpl::ControlImpl(ScreenImpl &screen, const Rect &bounds, bool windowed, ControlImpl *parent)
    : screen(screen)
    , parent(parent)
    , windowed(windowed)
    , m_bounds(bounds)
{
    // The constructor enters the control in its screen's list, and the destructor takes it out
    // again.
    screen.controls.push_back(this);
}

ControlImpl::~ControlImpl() { screen.remove(this); }

void ControlImpl::setGeometry(const Rect &rect)
{
    if (rect == m_bounds)
        return;
    // Taken before the bounds change, so that both the vacated area and the new one are repainted.
    const Rect old = screenRect();
    m_bounds = rect;
    if (isShown()) {
        screen.invalidate(old);
        invalidate();
    }
}

void ControlImpl::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Showing or hiding a control inside a hidden group changes nothing on the display, so the
    // effective state is compared, not the flag.
    const bool wasShown = isShown();
    m_visible = visible;
    // The focus may sit on this control or on one it holds directly, such as a button in a group.
    if (!visible && screen.focused && (screen.focused == this || screen.focused->parent == this))
        screen.controlHidden(*control);
    if (wasShown != isShown())
        screen.invalidate(screenRect());
}

Rect ControlImpl::screenRect() const
{
    if (!parent)
        return m_bounds;
    // Bounds are relative to the parent: a child at (5, 20) in a group at (100, 50) lands at (105,
    // 70).
    const Rect outer = parent->screenRect();
    return {outer.left + m_bounds.left, outer.top + m_bounds.top, m_bounds.width, m_bounds.height};
}

void ControlImpl::invalidate() const
{
    if (isShown())
        screen.invalidate(screenRect());
}

bool ControlImpl::hasFocus() const { return screen.focused == this && screen.visible; }

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : m_owner(owner), d(std::move(impl))
{
    // The impl is built before its Control, so its constructor must not use this pointer, which is
    // still null then.
    d->control = this;
}

Control::~Control() = default;

Rect Control::geometry() const { return d->geometry(); }

void Control::setGeometry(const Rect &rect) { d->setGeometry(rect); }

bool Control::isVisible() const { return d->isVisible(); }

void Control::setVisible(bool visible) { d->setVisible(visible); }

void Control::setFocus()
{
    if (!d->focusable())
        return;
    ScreenImpl &screen = d->screen;
    // The choice is recorded even while the screen is hidden; only a visible screen moves the
    // focus at once.
    screen.focus.choose(this);
    if (screen.visible)
        screen.setFocus(d.get());
}

bool Control::hasFocus() const { return d->hasFocus(); }

void Control::setAccessibleName(const std::string &name) { d->accessibleName = name; }

} // namespace platform
