// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/control.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/screenimpl.h"

namespace platform {

// --- Control ---

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : owner(owner), d(std::move(impl))
{
    d->control = this;
    implOf(owner).addControl(this);
}

Control::~Control()
{
    implOf(owner).removeControl(this);
}

Rect Control::geometry() const { return d->geometry(); }
void Control::setGeometry(const Rect &rect) { d->setGeometry(rect); }

bool Control::isVisible() const { return d->isVisible(); }
void Control::setVisible(bool visible) { d->setVisible(visible); }
void Control::setFocus()
{
    // On a hidden screen the control is the one to focus when the screen is shown.
    if (!owner.isVisible())
        implOf(owner).focus.choose(this);
    d->setFocus();
}
bool Control::hasFocus() const { return d->hasFocus(); }
void Control::setAccessibleName(const std::string &name) { d->setAccessibleName(name); }

// --- GraphicControlImpl ---

GraphicControlImpl::GraphicControlImpl(ScreenImpl &screen, const Rect &bounds) : screen(screen), bounds(bounds)
{
    screen.addGraphic(this);
}

GraphicControlImpl::~GraphicControlImpl()
{
    screen.removeGraphic(this);
    if (visible)
        invalidate();
}

void GraphicControlImpl::setGeometry(const Rect &rect)
{
    if (rect == bounds)
        return;
    const Rect old = bounds;
    bounds = rect;
    if (visible) {
        screen.invalidate(toQRect(old));
        invalidate();
    }
}

void GraphicControlImpl::setVisible(bool show)
{
    if (show == visible)
        return;
    visible = show;
    screen.invalidate(toQRect(bounds));
}

void GraphicControlImpl::setFillsClientArea(bool fill)
{
    fillsClient = fill;
    if (fill)
        setGeometry(Rect{0, 0, screen.widget()->width(), screen.widget()->height()});
}

void GraphicControlImpl::invalidate()
{
    if (visible)
        screen.invalidate(toQRect(bounds));
}

// --- WidgetControlImpl ---

Rect WidgetControlImpl::geometry() const
{
    return fromQRect(w->geometry());
}

bool WidgetControlImpl::hasFocus() const
{
    const QWidget *focused = w->window()->focusWidget();
    return focused && w->window()->isActiveWindow() && (focused == w || w->isAncestorOf(focused));
}

void WidgetControlImpl::setAccessibleName(const std::string &name)
{
    w->setAccessibleName(toQString(name));
}

} // namespace platform
