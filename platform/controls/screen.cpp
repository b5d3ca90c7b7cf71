// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/screenimpl.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/core/screenrules.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"
#include "platform/picture.h"

#include <algorithm>
#include <utility>

namespace platform {

// --- Screen ---

Screen::Screen() : d(std::make_unique<ScreenImpl>(*this)), m_drawing(*this)
{
    // The window is made here and not in the initialiser list because d must already hold its
    // ScreenImpl when the backend is given the screen. clientWidth(), repaint() and focus() use
    // d->window unchecked, so none of them may run before this line.
    d->window = controls::backend().window(*this);
    MainScreen::made(this);
}

Screen::~Screen() { MainScreen::gone(this); }

void Screen::showScreen()
{
    if (d->visible)
        return;
    // FormShow runs while visible is still false, so a control focused from it is recorded but its
    // native edit isn't given the keyboard; restoreFocus() sees to that once the window is shown.
    runGuarded([this] { FormShow(); });
    d->visible = true;
    d->window->show();
    d->restoreFocus();
    d->repaint(Rect{0, 0, clientWidth(), clientHeight()});
}

void Screen::hideScreen()
{
    // Must come before visible is cleared, as the memory is told whether the screen was showing.
    // focused itself stays set while the screen is hidden.
    d->memory.focusMoved(d->focused, d->visible);
    d->visible = false;
    d->window->hide();
}

void Screen::closeScreen()
{
    if (closingOf(this) == Closing::EndProgram)
        controls::backend().requestExit();
    else
        hideScreen();
}

bool Screen::isVisible() const { return d->visible; }

int Screen::clientWidth() const { return d->window->clientRect().width; }

int Screen::clientHeight() const { return d->window->clientRect().height; }

void Screen::invalidate(const Rect &rect) { d->repaint(rect); }

void Screen::setFocusOrder(const std::vector<Control *> &order) { d->focusOrder = order; }

// --- ScreenImpl ---

void ScreenImpl::removeControl(Control *control)
{
    memory.forget(control);
    std::erase(controls, control);
    std::erase(focusOrder, control);
    if (focused == control) {
        // Cleared directly instead of through focus(nullptr), which would first repaint the
        // control being removed.
        focused = nullptr;
        window->focusMoved(nullptr);
    }
    if (pressed == control)
        pressed = nullptr;
    if (hovered == control)
        hovered = nullptr;
}

std::vector<FocusStop> ScreenImpl::focusStops() const
{
    return focusStopsOf(focusOrder, controls, [](const Control &stop) { return implOf(stop).takesFocus(); });
}

void ScreenImpl::moveFocus(bool forwards)
{
    const std::vector<FocusStop> stops = focusStops();
    int current = -1;
    // A radio button is found through its group's entry: with the order edit, group, check box and
    // the focus on a button of that group, current becomes 1. It stays -1 when nothing is focused
    // or the control isn't in the order. The index is then used against stops, so stops must match
    // focusOrder entry for entry.
    for (size_t i = 0; i < focusOrder.size() && current < 0 && focused; ++i) {
        const Control *entry = focusOrder[i];
        if (entry == focused || implOf(*focused).group == entry)
            current = int(i);
    }
    const int wanted = nextFocusStop(stops, current, forwards);
    if (wanted >= 0)
        focus(stops[size_t(wanted)].control);
}

void ScreenImpl::focus(Control *control)
{
    // Focusing the same control again has no effect at all, so restoreFocus() repeats the
    // selecting and the native focus itself.
    if (control == focused)
        return;
    // A check box or radio button frames its caption while it has the focus.
    if (focused)
        implOf(*focused).repaint();
    focused = control;
    if (control) {
        ControlImpl &impl = implOf(*control);
        if (impl.kind == ControlKind::SpinField)
            impl.selectedAll = true;
        impl.repaint();
        if (impl.native && visible)
            impl.native->focus();
    }
    window->focusMoved(control);
}

void ScreenImpl::restoreFocus()
{
    const std::vector<FocusStop> stops = focusStops();
    const int remembered = focusStopOf(stops, memory.control());
    // A remembered control that is a stop uses that stop's own flag; one outside the order is
    // judged below.
    bool available = remembered >= 0 ? stops[size_t(remembered)].available : false;
    if (remembered < 0 && memory.control()) {
        // A control outside the focus order, chosen by the program.
        const ControlImpl &chosen = implOf(*memory.control());
        available = chosen.takesFocus() && chosen.isShown();
    }
    if (Control *control = memory.focusOnShow(stops, available)) {
        focus(control);
        ControlImpl &impl = implOf(*control);
        // The keyboard's focus coming back to a field selects its text, as it did going there.
        if (impl.kind == ControlKind::SpinField)
            impl.selectedAll = true;
        if (impl.native)
            impl.native->focus();
    }
}

void ScreenImpl::controlHidden(const Control &hidden)
{
    class Native final : public FocusNative {
    public:
        explicit Native(const Control *focused) : m_focused(focused) { }
        bool canTakeFocus(const Control &control) const override { return implOf(control).takesFocus(); }
        bool holdsFocus(const Control &control) const override
        {
            // A group box never has the focus itself, but counts as holding it while one of its
            // radio buttons does, so hiding the group moves the focus too.
            return m_focused && (m_focused == &control || implOf(*m_focused).group == &control);
        }

    private:
        const Control *m_focused;
    } native(focused);
    // On a hidden screen the focus stays put; restoreFocus() settles it at the next show.
    if (visible && native.holdsFocus(hidden))
        focus(focusAfterHiding(focusOrder, controls, native, hidden));
}

void ScreenImpl::repaint(const Rect &area) { window->repaint(area); }

void ScreenImpl::closeRequested()
{
    runGuarded([this] { screen.closeRequested(); });
}

Control *ScreenImpl::controlAt(Point at) const
{
    // The reverse of the order paintArea() uses: windowed controls first, newest first, so the
    // first hit is the one painted last.
    for (bool graphic : {false, true}) {
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            const ControlImpl &impl = implOf(**it);
            if (impl.isGraphic() == graphic && impl.isShown() && impl.screenRect().contains(at))
                return *it;
        }
    }
    return nullptr;
}

// --- DrawingSurface ---

void DrawingSurface::lineTo(int x, int y)
{
    // Drawn straight to the window and kept nowhere, so a repaint of the area loses it. The end
    // becomes the next start: from 0,0, lineTo(10, 0) then lineTo(10, 5) gives two joined lines.
    implOf(m_owner).window->line(m_position, Point{x, y}, paint::Pen{m_pen, m_width, m_style, m_owner.colour()});
    m_position = Point{x, y};
}

void DrawingSurface::setPixel(int x, int y, Colour colour) { implOf(m_owner).window->pixel(Point{x, y}, colour); }

// --- what a backend calls ---

void controls::closeRequested(Screen &screen) { implOf(screen).closeRequested(); }

void controls::resized(Screen &screen)
{
    ScreenImpl &impl = implOf(screen);
    const Rect client = impl.window->clientRect();
    // The controls are resized before the repaint so that it paints them at their new size.
    for (Control *control : impl.controls) {
        if (implOf(*control).fillsClientArea)
            control->setGeometry(client);
    }
    impl.repaint(client);
}

// This is the live list, not a copy: adding or removing a control while walking it invalidates the
// iterators.
const std::vector<Control *> &controls::controlsOf(const Screen &screen) { return implOf(screen).controls; }

Control *controls::focusedControl(const Screen &screen) { return implOf(screen).focused; }

Control *controls::controlAt(const Screen &screen, Point at) { return implOf(screen).controlAt(at); }

Rect controls::screenRect(const Control &control) { return implOf(control).screenRect(); }

} // namespace platform
