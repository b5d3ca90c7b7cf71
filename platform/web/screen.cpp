// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web/screenimpl.h"

#include "platform/core/screenrules.h"
#include "platform/errorbox.h"
#include "platform/web/paint.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>

extern "C" {
// Screen::clientWidth and clientHeight return these directly, so the screens all have the same
// client area.
int kv_clientWidth();
int kv_clientHeight();
void kv_requestFrame();
}

namespace platform {

namespace {

// Clamps the size at zero, so callers test width or height to see whether the two overlap: x
// ranges 0 to 10 and 20 to 25 give left 20 and width 0.
Rect intersected(const Rect &a, const Rect &b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Rect united(const Rect &a, const Rect &b)
{
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// The areas to repaint at the next display frame. Areas that meet become one; past a few,
// all become their bounding box.
std::vector<Rect> &pendingAreas()
{
    static std::vector<Rect> areas;
    return areas;
}

void addPending(Rect area)
{
    auto &areas = pendingAreas();
    for (auto it = areas.begin(); it != areas.end();) {
        // The comparisons include equality, so areas that merely share an edge join too: {0, 0,
        // 10, 10} and {10, 0, 10, 10} become {0, 0, 20, 10}.
        if (it->left <= area.right() && area.left <= it->right() && it->top <= area.bottom()
            && area.top <= it->bottom()) {
            area = united(area, *it);
            areas.erase(it);
            // The grown area may now meet one already passed over, so the scan starts again. Each
            // restart follows an erase, so the loop ends.
            it = areas.begin();
        } else {
            ++it;
        }
    }
    areas.push_back(area);
    if (areas.size() > 8) {
        Rect all = areas.front();
        for (const Rect &r : areas)
            all = united(all, r);
        areas.assign(1, all);
    }
}

} // namespace

void paintPending()
{
    if (pendingAreas().empty())
        return;
    // Empties the queue before painting: an area invalidated by a control's paint is queued afresh
    // and requests its own frame instead of altering the list being walked.
    const std::vector<Rect> areas = std::move(pendingAreas());
    pendingAreas().clear();
    if (shownScreens().empty())
        return;
    for (const Rect &area : areas)
        shownScreens().back()->paintArea(area);
}

std::vector<ScreenImpl *> &shownScreens()
{
    // Bare pointers, not owned: ~Screen takes its own out before its ScreenImpl is destroyed.
    static std::vector<ScreenImpl *> screens;
    return screens;
}

std::vector<ControlImpl *> &tickingControls()
{
    static std::vector<ControlImpl *> controls;
    return controls;
}

bool &endRequested()
{
    static bool requested = false;
    return requested;
}

bool ScreenImpl::onTop() const { return !shownScreens().empty() && shownScreens().back() == this; }

void ScreenImpl::invalidate(const Rect &rect)
{
    // A covered screen queues nothing; it is repainted whole when it comes back on top, by
    // showScreen or by the hideScreen of the screen above it.
    if (!onTop())
        return;
    const Rect area = intersected(rect, {0, 0, screen.clientWidth(), screen.clientHeight()});
    if (area.width <= 0 || area.height <= 0)
        return;
    // One frame serves the whole queue, so it is requested only for the first area. The test has
    // to come before addPending, which leaves the queue non-empty.
    if (pendingAreas().empty())
        kv_requestFrame();
    addPending(area);
}

void ScreenImpl::paintArea(const Rect &rect) const
{
    const Rect area = intersected(rect, {0, 0, screen.clientWidth(), screen.clientHeight()});
    if (area.width <= 0 || area.height <= 0)
        return;
    web::Clip clip(area);
    web::fillRect(area, screen.colour());
    // Graphic controls first, then windowed ones over them; within a pass, later controls cover
    // earlier ones. controlAt searches in exactly the reverse order, and the two must stay in
    // step.
    for (const bool windowed : {false, true}) {
        for (const ControlImpl *control : controls) {
            if (control->windowed != windowed || !control->isShown())
                continue;
            const Rect bounds = control->screenRect();
            if (intersected(bounds, area).width > 0 && intersected(bounds, area).height > 0)
                control->paint();
        }
    }
}

std::vector<FocusStop> ScreenImpl::focusStops() const
{
    std::vector<Control *> all;
    for (ControlImpl *control : controls)
        all.push_back(control->control);
    return focusStopsOf(focusOrder, all, [](const Control &c) { return implOf(c).focusable(); });
}

// Moves the focus to control, or away from all controls when it is nullptr. The focus memory is
// told first, then the control losing the focus, then the one gaining it; by then focused already
// names the new one.
void ScreenImpl::setFocus(ControlImpl *control)
{
    if (control == focused)
        return;
    ControlImpl *was = focused;
    focused = control;
    focus.focusMoved(control ? control->control : nullptr, visible);
    if (was)
        was->focusChanged(false);
    if (control)
        control->focusChanged(true);
}

bool ScreenImpl::moveFocus(bool forwards)
{
    const std::vector<FocusStop> stops = focusStops();
    // With nothing focused the search starts from -1; a negative result means there is nowhere to
    // go and the focus stays.
    const int from = focused ? focusStopOf(stops, focused->control) : -1;
    const int to = nextFocusStop(stops, from, forwards);
    if (to < 0)
        return false;
    setFocus(&implOf(*stops[size_t(to)].control));
    return true;
}

void ScreenImpl::restoreFocus()
{
    Control *remembered = focus.control();
    // The remembered control may have been hidden or become unfocusable since, so it counts as
    // available only if it can take the focus now.
    const bool available = remembered && implOf(*remembered).isShown() && implOf(*remembered).focusable();
    Control *target = focus.focusOnShow(focusStops(), available);
    ControlImpl *control = target ? &implOf(*target) : nullptr;
    // Sets focused directly, without the focusMoved call that setFocus makes; the controls are
    // still told of the change.
    if (control != focused) {
        ControlImpl *was = focused;
        focused = control;
        if (was)
            was->focusChanged(false);
        if (control)
            control->focusChanged(true);
    }
}

void ScreenImpl::controlHidden(const Control &hidden)
{
    class Native final : public FocusNative {
    public:
        explicit Native(const ControlImpl *focused) : m_focused(focused) { }
        bool canTakeFocus(const Control &control) const override { return implOf(control).focusable(); }
        // A group counts as holding the focus when its direct child has it, so hiding the group
        // moves the focus on as well.
        bool holdsFocus(const Control &control) const override
        {
            return m_focused
                   && (m_focused->control == &control || (m_focused->parent && m_focused->parent->control == &control));
        }

    private:
        const ControlImpl *m_focused;
    } native(focused);
    std::vector<Control *> all;
    for (ControlImpl *control : controls)
        all.push_back(control->control);
    Control *next = focusAfterHiding(focusOrder, all, native, hidden);
    setFocus(next ? &implOf(*next) : nullptr);
}

// Clears the screen's focused, hovered and pressed pointers to control, so later input cannot
// reach it through them. It gets no focusChanged call.
void ScreenImpl::remove(ControlImpl *control)
{
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    auto &ticking = tickingControls();
    ticking.erase(std::remove(ticking.begin(), ticking.end(), control), ticking.end());
    if (control->control)
        focus.forget(control->control);
    if (focused == control)
        focused = nullptr;
    if (hovered == control)
        hovered = nullptr;
    if (pressed == control)
        pressed = nullptr;
}

ControlImpl *ScreenImpl::controlAt(Point at) const
{
    for (const bool windowed : {true, false}) {
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            ControlImpl *control = *it;
            if (control->windowed == windowed && control->isShown() && control->screenRect().contains(at))
                return control;
        }
    }
    return nullptr;
}

void ScreenImpl::keyPressed(const KeyPress &key)
{
    if (key.key == "Tab") {
        // Tab is used up here even when the focus has nowhere to go; the focused control never
        // receives it.
        moveFocus(!key.shift);
        return;
    }
    if (focused && focused->isShown())
        focused->keyPressed(key);
}

void ScreenImpl::mousePressed(Point at, int button)
{
    ControlImpl *target = controlAt(at);
    if (button != 0 || !target)
        return;
    if (target->focusable())
        setFocus(target);
    // The pressed control receives moves and the release until the button is up, wherever the
    // pointer goes. Positions are relative to its corner: a press at (50, 40) on a control at (30,
    // 30) arrives as (20, 10).
    pressed = target;
    const Rect r = target->screenRect();
    target->mousePressed({at.x - r.left, at.y - r.top});
}

void ScreenImpl::mouseReleased(Point at, int button)
{
    if (button != 0 || !pressed)
        return;
    ControlImpl *target = pressed;
    // Cleared before the call, so whatever the control does on release finds no press in progress.
    pressed = nullptr;
    const Rect r = target->screenRect();
    target->mouseReleased({at.x - r.left, at.y - r.top}, r.contains(at));
}

void ScreenImpl::mouseMoved(Point at)
{
    ControlImpl *over = controlAt(at);
    if (over != hovered) {
        ControlImpl *was = hovered;
        hovered = over;
        // The control left behind gets (-1, -1) and false as its sign that the pointer is gone. If
        // it is also the pressed one, the real position follows below.
        if (was)
            was->mouseMoved({-1, -1}, false);
    }
    ControlImpl *target = pressed ? pressed : over;
    if (target) {
        const Rect r = target->screenRect();
        target->mouseMoved({at.x - r.left, at.y - r.top}, r.contains(at));
    }
}

void ScreenImpl::mouseLeft()
{
    // A pressed control keeps its hover when the pointer leaves the page, since its release is
    // still to come.
    if (hovered && hovered != pressed) {
        ControlImpl *was = hovered;
        hovered = nullptr;
        was->mouseMoved({-1, -1}, false);
    }
}

void ScreenImpl::closeRequested()
{
    runGuarded([this] { screen.closeRequested(); });
}

Screen::Screen() : d(std::make_unique<ScreenImpl>(*this)), m_drawing(*this) { MainScreen::made(this); }

Screen::~Screen()
{
    auto &shown = shownScreens();
    shown.erase(std::remove(shown.begin(), shown.end(), d.get()), shown.end());
    MainScreen::gone(this);
}

void Screen::showScreen()
{
    if (d->visible)
        return;
    // Runs while the screen is not yet in the shown list, so its invalidations are dropped;
    // paintAll below covers them.
    runGuarded([this] { FormShow(); });
    d->visible = true;
    // Must precede restoreFocus and paintAll, because invalidate ignores a screen that is not on
    // top.
    shownScreens().push_back(d.get());
    d->restoreFocus();
    d->paintAll();
}

void Screen::hideScreen()
{
    if (!d->visible)
        return;
    d->visible = false;
    auto &shown = shownScreens();
    // Read before the erase, since onTop looks at the end of the list. Hiding a covered screen
    // leaves the canvas as it is.
    const bool wasOnTop = d->onTop();
    shown.erase(std::remove(shown.begin(), shown.end(), d.get()), shown.end());
    if (wasOnTop && !shown.empty())
        shown.back()->paintAll();
}

void Screen::closeScreen()
{
    // Ending the program only sets the flag; the screen stays shown.
    if (closingOf(this) == Closing::EndProgram)
        endRequested() = true;
    else
        hideScreen();
}

bool Screen::isVisible() const { return d->visible; }

int Screen::clientWidth() const { return kv_clientWidth(); }

int Screen::clientHeight() const { return kv_clientHeight(); }

void Screen::invalidate(const Rect &rect) { d->invalidate(rect); }

void Screen::setFocusOrder(const std::vector<Control *> &order) { d->focusOrder = order; }

} // namespace platform

// The page's frame: the areas waiting are painted before they are shown. Called from the
// browser's loop, so nothing thrown may leave it.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalen_paint()
{
    try {
        platform::paintPending();
    } catch (const std::exception &error) {
        // Areas not yet painted when the exception came are not queued again.
        std::fprintf(stderr, "korvalen: %s\n", error.what());
    }
}
