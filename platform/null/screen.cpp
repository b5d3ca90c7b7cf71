// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/null/screenimpl.h"

#include "platform/core/screenrules.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"
#include "platform/null/controlimpl.h"
#include "platform/null/display.h"
#include "platform/null/paint.h"

#include <algorithm>
#include <utility>

namespace platform {

// --- Screen ---

Screen::Screen() : d(std::make_unique<ScreenImpl>(*this)), m_drawing(*this) { MainScreen::made(this); }

Screen::~Screen()
{
    null::screenGone(this);
    MainScreen::gone(this);
}

void Screen::showScreen()
{
    if (d->visible)
        return;
    runGuarded([this] { FormShow(); });
    d->visible = true;
    null::screenShown(this);
    d->restoreFocus();
    d->repaint(Rect{0, 0, clientWidth(), clientHeight()});
}

void Screen::hideScreen()
{
    d->memory.focusMoved(d->focused, d->visible);
    d->visible = false;
    null::screenHidden(this);
}

void Screen::closeScreen()
{
    if (closingOf(this) == Closing::EndProgram)
        null::requestExit();
    else
        hideScreen();
}

bool Screen::isVisible() const { return d->visible; }

int Screen::clientWidth() const { return null::displayRect().width; }

int Screen::clientHeight() const { return null::displayRect().height; }

void Screen::invalidate(const Rect &rect) { d->repaint(rect); }

void Screen::setFocusOrder(const std::vector<Control *> &order) { d->focusOrder = order; }

// --- ScreenImpl ---

namespace {

bool contains(const Rect &outer, const Rect &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right()
           && inner.bottom() <= outer.bottom();
}

} // namespace

void ScreenImpl::removeControl(Control *control)
{
    memory.forget(control);
    std::erase(controls, control);
    std::erase(focusOrder, control);
    if (focused == control)
        focused = nullptr;
    if (pressed == control)
        pressed = nullptr;
}

std::vector<FocusStop> ScreenImpl::focusStops() const
{
    return focusStopsOf(focusOrder, controls, [](const Control &stop) { return implOf(stop).takesFocus(); });
}

void ScreenImpl::moveFocus(bool forwards)
{
    const std::vector<FocusStop> stops = focusStops();
    int current = -1;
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
    if (control == focused)
        return;
    // A check box or radio button frames its caption while it has the focus.
    if (focused)
        implOf(*focused).repaint();
    focused = control;
    if (control)
        implOf(*control).repaint();
    if (control && implOf(*control).kind == ControlKind::SpinField)
        implOf(*control).selectedAll = true;
}

void ScreenImpl::restoreFocus()
{
    const std::vector<FocusStop> stops = focusStops();
    const int remembered = focusStopOf(stops, memory.control());
    bool available = remembered >= 0 ? stops[size_t(remembered)].available : false;
    if (remembered < 0 && memory.control()) {
        // A control outside the focus order, chosen by the program.
        const ControlImpl &chosen = implOf(*memory.control());
        available = chosen.takesFocus() && chosen.isShown();
    }
    if (Control *control = memory.focusOnShow(stops, available)) {
        focus(control);
        // The keyboard's focus coming back to a field selects its text, as it did going there.
        if (implOf(*control).kind == ControlKind::SpinField)
            implOf(*control).selectedAll = true;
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
            return m_focused && (m_focused == &control || implOf(*m_focused).group == &control);
        }

    private:
        const Control *m_focused;
    } native(focused);
    if (visible && native.holdsFocus(hidden))
        focus(focusAfterHiding(focusOrder, controls, native, hidden));
}

void ScreenImpl::repaint(const Rect &area)
{
    drawn.push_back({null::DrawCall::Repaint, {}, {}, {}, 1, {}, area, null::nowNanoseconds()});
    // Painting an area twice gives what painting it once does, so contained ones go.
    if (!visible || std::ranges::any_of(pendingPaint, [&](const Rect &r) { return contains(r, area); }))
        return;
    std::erase_if(pendingPaint, [&](const Rect &r) { return contains(area, r); });
    pendingPaint.push_back(area);
}

PixelImage &ScreenImpl::surface()
{
    const Rect display = null::displayRect();
    if (pixels.width != display.width || pixels.height != display.height) {
        pixels = paint::filledImage(display.width, display.height, screen.colour());
        if (visible)
            pendingPaint = {display};
    }
    for (const Rect &area : std::exchange(pendingPaint, {}))
        null::paintScreen(pixels, *this, area);
    return pixels;
}

void ScreenImpl::closeRequested()
{
    runGuarded([this] { screen.closeRequested(); });
}

Control *ScreenImpl::controlAt(Point at) const
{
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
    ScreenImpl &screen = implOf(m_owner);
    screen.drawn.push_back(
        {null::DrawCall::Line, m_position, Point{x, y}, m_pen, m_width, m_style, {}, null::nowNanoseconds()});
    PixelImage &pixels = screen.surface();
    paint::Painter(pixels, Rect{0, 0, pixels.width, pixels.height})
        .line(m_position, Point{x, y}, paint::Pen{m_pen, m_width, m_style, m_owner.colour()});
    m_position = Point{x, y};
}

void DrawingSurface::setPixel(int x, int y, Colour colour)
{
    ScreenImpl &screen = implOf(m_owner);
    screen.drawn.push_back(
        {null::DrawCall::Pixel, {}, Point{x, y}, colour, 1, PenStyle::Solid, {}, null::nowNanoseconds()});
    PixelImage &pixels = screen.surface();
    paint::Painter(pixels, Rect{0, 0, pixels.width, pixels.height}).setPixel(Point{x, y}, colour);
}

// --- what tests read ---

const std::vector<null::DrawCall> &null::drawCalls(const Screen &screen) { return implOf(screen).drawn; }

void null::clearDrawCalls(const Screen &screen) { implOf(screen).drawn.clear(); }

const PixelImage &null::shownPixels(const Screen &screen) { return implOf(screen).surface(); }

void null::requestClose(Screen &screen) { implOf(screen).closeRequested(); }

} // namespace platform
