// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The null backend's table under the shared controls: a window per screen that keeps its pixels
// and records what was drawn, the block font, timers on the fake clock.

#include "platform/controls/input.h"
#include "platform/controls/screenimpl.h"
#include "platform/null/display.h"
#include "platform/null/inject.h"
#include "platform/null/paint.h"
#include "platform/errorbox.h"

#include <algorithm>
#include <utility>

namespace platform::null {

namespace {

bool contains(const Rect &outer, const Rect &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right()
           && inner.bottom() <= outer.bottom();
}

class Window final : public controls::Window {
public:
    explicit Window(Screen &screen) : m_screen(screen) { }
    ~Window() override { screenGone(&m_screen); }

    void show() override
    {
        m_shown = true;
        screenShown(&m_screen);
    }
    void hide() override
    {
        m_shown = false;
        screenHidden(&m_screen);
    }
    Rect clientRect() const override { return displayRect(); }
    bool isActive() const override { return activeScreen() == &m_screen; }

    void repaint(const Rect &area) override
    {
        drawn.push_back({DrawCall::Repaint, {}, {}, {}, 1, {}, area, nowNanoseconds()});
        // Painting an area twice gives what painting it once does, so contained ones go.
        if (!m_shown || std::ranges::any_of(m_pending, [&](const Rect &r) { return contains(r, area); }))
            return;
        std::erase_if(m_pending, [&](const Rect &r) { return contains(area, r); });
        m_pending.push_back(area);
    }

    void line(Point from, Point to, const paint::Pen &pen) override
    {
        drawn.push_back({DrawCall::Line, from, to, pen.colour, pen.width, pen.style, {}, nowNanoseconds()});
        PixelImage &pixels = surface();
        paint::Painter(pixels, Rect{0, 0, pixels.width, pixels.height}).line(from, to, pen);
    }

    void pixel(Point at, Colour colour) override
    {
        drawn.push_back({DrawCall::Pixel, {}, at, colour, 1, PenStyle::Solid, {}, nowNanoseconds()});
        PixelImage &pixels = surface();
        paint::Painter(pixels, Rect{0, 0, pixels.width, pixels.height}).setPixel(at, colour);
    }

    // The screen's pixels at the display's size, the areas due painted from the controls as
    // they now are; a new size repaints a shown screen whole.
    PixelImage &surface()
    {
        const Rect display = displayRect();
        if (m_pixels.width != display.width || m_pixels.height != display.height) {
            m_pixels = paint::filledImage(display.width, display.height, m_screen.colour());
            if (m_shown)
                m_pending = {display};
        }
        for (const Rect &area : std::exchange(m_pending, {})) {
            Canvas canvas(m_pixels, area);
            controls::paintArea(m_screen, canvas, area);
        }
        return m_pixels;
    }

    std::vector<DrawCall> drawn;

private:
    Screen &m_screen;
    bool m_shown = false;
    PixelImage m_pixels;
    std::vector<Rect> m_pending;
};

Window &windowOf(const Screen &screen) { return static_cast<Window &>(*implOf(screen).window); }

class Backend final : public controls::Backend {
public:
    std::unique_ptr<controls::Window> window(Screen &screen) override { return std::make_unique<Window>(screen); }
    looks::Size measure(const Font &font, const std::string &text) override { return null::measure(font, text); }
    int lineHeight(const Font &font) override { return null::lineHeight(font); }
    int startTimer(uint32_t ms, bool once, std::function<void()> action) override
    {
        auto guarded = [action = std::move(action)] { runGuarded(action); };
        return once ? after(ms, std::move(guarded)) : every(ms, std::move(guarded));
    }
    void stopTimer(int timer) override { null::stopTimer(timer); }
    void requestExit() override { null::requestExit(); }
};

} // namespace

// --- what tests read ---

const std::vector<DrawCall> &drawCalls(const Screen &screen) { return windowOf(screen).drawn; }

void clearDrawCalls(const Screen &screen) { windowOf(screen).drawn.clear(); }

const PixelImage &shownPixels(const Screen &screen) { return windowOf(screen).surface(); }

} // namespace platform::null

platform::controls::Backend &platform::controls::backend()
{
    static null::Backend instance;
    return instance;
}
