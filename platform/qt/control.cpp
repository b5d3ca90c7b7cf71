// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/control.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/screenimpl.h"

namespace platform {

// --- Control ---

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : m_owner(owner), d(std::move(impl))
{
    // The impl is built before its Control exists, so the link back can only be made here.
    d->control = this;
    implOf(owner).addControl(this);
}

// Runs before d is destroyed, so the impl is still alive while the screen drops the control.
Control::~Control() { implOf(m_owner).removeControl(this); }

Rect Control::geometry() const { return d->geometry(); }
void Control::setGeometry(const Rect &rect) { d->setGeometry(rect); }

bool Control::isVisible() const { return d->isVisible(); }
void Control::setVisible(bool visible)
{
    // Asked before hiding, because Qt moves the focus off a widget as it is hidden and the answer
    // would be lost.
    const bool heldFocus = !visible && implOf(m_owner).holdsFocus(*this);
    d->setVisible(visible);
    if (heldFocus)
        implOf(m_owner).controlHidden(*this);
}
void Control::setFocus()
{
    // On a hidden screen the control is the one to focus when the screen is shown.
    if (!m_owner.isVisible())
        implOf(m_owner).focus.choose(this);
    d->setFocus();
}
bool Control::hasFocus() const { return d->hasFocus(); }
void Control::setAccessibleName(const std::string &name) { d->setAccessibleName(name); }

// --- GraphicControlImpl ---

GraphicControlImpl::GraphicControlImpl(ScreenImpl &screen, const Rect &bounds) : m_screen(screen), m_area(bounds)
{
    screen.addGraphic(this);
}

GraphicControlImpl::~GraphicControlImpl()
{
    // Taken off the screen's list first: the derived part is already gone, so paint must not be
    // called again. The area is still alive for the invalidate that follows.
    m_screen.removeGraphic(this);
    invalidate();
}

void GraphicControlImpl::repaint(const std::vector<Rect> &areas)
{
    for (const Rect &area : areas)
        m_screen.invalidate(toQRect(area));
}

// The area takes the new bounds and returns the rectangles that need redrawing.
void GraphicControlImpl::setGeometry(const Rect &rect) { repaint(m_area.moveTo(rect)); }

void GraphicControlImpl::setVisible(bool show) { repaint(m_area.setVisible(show)); }

void GraphicControlImpl::setFillsClientArea(bool fill)
{
    m_fillsClient = fill;
    // Takes the screen's present size at once; turning the fill off leaves the bounds as they are.
    if (fill)
        setGeometry(Rect{0, 0, m_screen.widget()->width(), m_screen.widget()->height()});
}

void GraphicControlImpl::invalidate() { repaint(m_area.changed()); }

// --- WidgetControlImpl ---

Rect WidgetControlImpl::geometry() const { return fromQRect(m_widget->geometry()); }

bool WidgetControlImpl::hasFocus() const
{
    // A window remembers its focus widget while inactive, hence the isActiveWindow test below. A
    // focused child counts as focus on the control.
    const QWidget *focused = m_widget->window()->focusWidget();
    return focused && m_widget->window()->isActiveWindow() && (focused == m_widget || m_widget->isAncestorOf(focused));
}

void WidgetControlImpl::setAccessibleName(const std::string &name) { m_widget->setAccessibleName(toQString(name)); }

} // namespace platform
