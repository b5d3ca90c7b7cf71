// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web backend's table under the shared controls: one window per screen on the page's
// canvas, a canvas over library.js's primitives, text measured by the browser, timers run by
// the page's loop (run.cpp).

#include "platform/web/backend.h"

#include "platform/controls/backend.h"
#include "platform/controls/input.h"
#include "platform/core/pictures.h"
#include "platform/errorbox.h"
#include "platform/screen.h"
#include "platform/web/paint.h"
#include "platform/web/twin.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <vector>

extern "C" {
int kv_clientWidth();
int kv_clientHeight();
void kv_requestFrame();
void kv_save(int x, int y, int w, int h);
void kv_restore();
}

namespace platform::web {

namespace {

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

Rect clientArea() { return {0, 0, kv_clientWidth(), kv_clientHeight()}; }

class PageWindow;

// The screens' windows shown, the last shown last: that one is on the canvas.
std::vector<PageWindow *> &shownWindows()
{
    static std::vector<PageWindow *> windows;
    return windows;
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
        if (it->left <= area.right() && area.left <= it->right() && it->top <= area.bottom()
            && area.top <= it->bottom()) {
            area = united(area, *it);
            areas.erase(it);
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

class PageCanvas final : public controls::Canvas {
public:
    void fill(const Rect &area, Colour colour) override { fillRect(area, colour); }

    void text(const std::string &s, Point topLeft, const Font &font, Colour colour) override
    {
        web::text(s, topLeft.x, topLeft.y, font, colour);
    }

    void circle(const Rect &bounds, Colour brush, Colour pen) override { ellipse(bounds, brush, pen); }

    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override
    {
        Rect drawn = bounds;
        if (!stretched) {
            if (const auto size = builtInPictureSize(name)) {
                drawn.width = size->first;
                drawn.height = size->second;
            } else {
                const PixelImage &image = builtInPicture(name);
                drawn.width = image.width;
                drawn.height = image.height;
            }
        }
        // Cut to bounds only where it reaches past them: each clip costs the canvas a state.
        if (drawn.width > bounds.width || drawn.height > bounds.height) {
            const Clip clip(bounds);
            web::picture(name, drawn, transparent);
        } else {
            web::picture(name, drawn, transparent);
        }
    }

    void pushClip(const Rect &area) override { kv_save(area.left, area.top, area.width, area.height); }
    void popClip() override { kv_restore(); }

    // The browser's, as the page's style names them.
    Colour selectionText() override { return systemColour(SystemColour::SelectedText); }
    Colour selectionBackground() override { return systemColour(SystemColour::Selection); }
};

class PageWindow final : public controls::Window {
public:
    explicit PageWindow(Screen &screen) : m_screen(screen) { twin::screenMade(screen); }

    ~PageWindow() override
    {
        std::erase(shownWindows(), this);
        twin::screenGone(m_screen);
    }

    Screen &screen() const { return m_screen; }

    void show() override
    {
        std::erase(shownWindows(), this);
        shownWindows().push_back(this);
        twin::screensChanged();
    }

    // The screen shown before comes back on the canvas, whole.
    void hide() override
    {
        const bool wasOnTop = isActive();
        std::erase(shownWindows(), this);
        if (wasOnTop && !shownWindows().empty())
            shownWindows().back()->repaint(clientArea());
        twin::screensChanged();
    }

    Rect clientRect() const override { return clientArea(); }

    bool isActive() const override { return !shownWindows().empty() && shownWindows().back() == this; }

    void repaint(const Rect &rect) override
    {
        if (!isActive())
            return;
        const Rect area = intersected(rect, clientArea());
        if (area.width <= 0 || area.height <= 0)
            return;
        if (pendingAreas().empty())
            kv_requestFrame();
        addPending(area);
    }

    // Drawn at once, over what waits for the frame, which is painted first.
    void line(Point from, Point to, const paint::Pen &pen) override
    {
        if (!isActive())
            return;
        paintPending();
        paint::scaledLine(from, to, pen, 1.0, [](const Rect &square, Colour colour) { fillRect(square, colour); });
    }

    void pixel(Point at, Colour colour) override
    {
        if (!isActive())
            return;
        paintPending();
        fillRect({at.x, at.y, 1, 1}, colour);
    }

    // The page's twin of the controls, for its screen readers.
    void focusMoved(Control *) override { twin::focusMoved(m_screen); }
    void stateChanged(Control &control) override { twin::stateChanged(control); }
    void controlGone(const Control &control) override { twin::controlGone(control); }

private:
    Screen &m_screen;
};

struct Timer {
    uint32_t interval;
    bool once;
    double due;
    std::function<void()> action;
};

std::map<int, Timer> &timers()
{
    static std::map<int, Timer> all;
    return all;
}

class PageBackend final : public controls::Backend {
public:
    std::unique_ptr<controls::Window> window(Screen &screen) override { return std::make_unique<PageWindow>(screen); }

    looks::Size measure(const Font &font, const std::string &text) override
    {
        return {text.empty() ? 0 : textWidth(text, font), cellHeight(font)};
    }

    int lineHeight(const Font &font) override { return cellHeight(font); }

    // The page's count field has always let in the comma, the separator of the game's Russian.
    std::u32string decimalSeparator() override { return U","; }

    int startTimer(uint32_t ms, bool once, std::function<void()> action) override
    {
        const int id = ++m_lastTimer;
        timers()[id] = Timer{ms, once, emscripten_get_now() + ms, std::move(action)};
        return id;
    }

    void stopTimer(int timer) override { timers().erase(timer); }

    void requestExit() override { endRequested() = true; }

private:
    int m_lastTimer = 0;
};

} // namespace

Screen *topScreen() { return shownWindows().empty() ? nullptr : &shownWindows().back()->screen(); }

int shownScreenCount() { return static_cast<int>(shownWindows().size()); }

void paintPending()
{
    if (pendingAreas().empty())
        return;
    const std::vector<Rect> areas = std::move(pendingAreas());
    pendingAreas().clear();
    Screen *screen = topScreen();
    if (!screen)
        return;
    PageCanvas canvas;
    for (const Rect &area : areas)
        controls::paintArea(*screen, canvas, area);
}

bool &endRequested()
{
    static bool requested = false;
    return requested;
}

void runDueTimers()
{
    // A timer's action may start and stop timers, itself included.
    std::vector<int> due;
    const double now = emscripten_get_now();
    for (const auto &[id, timer] : timers()) {
        if (timer.due <= now)
            due.push_back(id);
    }
    for (const int id : due) {
        const auto it = timers().find(id);
        if (it == timers().end())
            continue;
        std::function<void()> action = it->second.action;
        if (it->second.once)
            timers().erase(it);
        else
            it->second.due += it->second.interval;
        runGuarded(action);
    }
}

uint32_t msToNextTimer(uint32_t limit)
{
    const double now = emscripten_get_now();
    double wait = limit;
    for (const auto &[id, timer] : timers())
        wait = std::min(wait, std::max(0.0, timer.due - now));
    return static_cast<uint32_t>(wait + 0.999);
}

} // namespace platform::web

namespace platform::controls {

Backend &backend()
{
    static web::PageBackend page;
    return page;
}

} // namespace platform::controls

// The page's frame: the areas waiting are painted before they are shown. Called from the
// browser's loop, so nothing thrown may leave it.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalen_paint()
{
    try {
        platform::web::paintPending();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
    }
}
