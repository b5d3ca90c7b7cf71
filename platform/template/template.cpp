// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A backend to start from: the table a backend fills under the shared controls
// (platform/controls/backend.h) and the API's free functions a backend defines, each a TODO
// with its duty beside it. The shared controls implement the API's classes, keep every
// control's state and apply every rule; this file only gives them a window, a canvas, text
// measures and timers, and feeds the window system's input in (platform/controls/input.h).
// The build links it into the program and into the conformance suite (neither is run), so it
// follows the API.
//
// To start a backend <name>:
//   - copy this folder to platform/<name>/ and cmake/backends/template.cmake to
//     cmake/backends/<name>.cmake, rename its functions, and add <name> to KORVALEN_BACKENDS
//     in cmake/backend.cmake;
//   - write tests/conformance/driver_<name>.cpp (driver.h says what a driver does) and run the
//     conformance suite over it: it is the proof that the new backend agrees with the others.
// platform/README.md says which rules are shared and which are native; the null backend
// (platform/null/) is the smallest complete one.
//
// Limitations, as it stands: nothing is shown and nothing is heard; run() says there is no
// window system and returns 1; the clock stands still; timers never fire.
// Dependencies: the standard library, the shared core (platform/core/) and the shared controls
// (platform/controls/) only. A real backend adds its toolkit, linked privately in its
// cmake/backends/<name>.cmake, and names it here.
//
// Shared code a backend stands on besides the controls:
//   core/looks.h        what every control looks like, and the dashes
//   core/painter.h      a software painter, for a backend that keeps its pixels itself
//   core/errorboxtext.h the error box's caption and text
//   core/pictures.h     the picture table, over builtInPictureBytes below
//   core/clock.h        a steady clock, if the system's tick count is no better
//   core/accessible.h   what a screen reader is told about each control (controls::describe)

#include "platform/announce.h"
#include "platform/beep.h"
#include "platform/controls/backend.h"
#include "platform/controls/input.h"
#include "platform/errorbox.h"
#include "platform/eventdispatch.h"
#include "platform/keyboardlayout.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/tickcounter.h"

#include "platform/core/pictures.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace template_backend {

namespace {

// TODO: draws on the window's surface in 96-dpi pixels, scaled to its device pixels.
class Canvas final : public controls::Canvas {
public:
    void fill(const Rect &area, Colour colour) override
    {
        // TODO: fill area (clipped) with colour.
        (void)area;
        (void)colour;
    }
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override
    {
        // TODO: one line in the font's face, pixel height (the character's, not the cell's) and
        // weight, its cell's top-left at topLeft, no background.
        (void)text;
        (void)topLeft;
        (void)font;
        (void)colour;
    }
    void circle(const Rect &bounds, Colour brush, Colour pen) override
    {
        // TODO: a filled ellipse in bounds, a 1-pixel outline in pen (paint::Painter::circle's
        // pixels where the toolkit has no aliased ellipse of its own).
        (void)bounds;
        (void)brush;
        (void)pen;
    }
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override
    {
        // TODO: builtInPicture(name) at bounds' top-left at its own size, or stretched to bounds
        // (nearest pixel, unfiltered); transparent leaves out its bottom-left pixel's colour.
        (void)name;
        (void)bounds;
        (void)stretched;
        (void)transparent;
    }
    void pushClip(const Rect &area) override
    {
        // TODO: clip further drawing to area, inside the clip before.
        (void)area;
    }
    void popClip() override
    {
        // TODO: the clip before the matching pushClip.
    }
};

// TODO: a borderless window covering its monitor, black, captioned "Korvalen", hidden when made.
class Window final : public controls::Window {
public:
    explicit Window(Screen &screen) : m_screen(screen) { }

    void show() override
    {
        // TODO: put the window on the display, above the others, with the keyboard.
    }
    void hide() override
    {
        // TODO: take it off the display.
    }
    Rect clientRect() const override
    {
        // TODO: the client area in 96-dpi pixels (device pixels divided by the display's scale).
        return Rect{0, 0, 1024, 768};
    }
    bool isActive() const override
    {
        // TODO: whether this window has the keyboard.
        return false;
    }
    void repaint(const Rect &area) override
    {
        // TODO: paint area anew with controls::paintArea(m_screen, canvas, area) over a Canvas on
        // the window, at once or before the next frame shows; it wipes direct drawing there.
        Canvas canvas;
        controls::paintArea(m_screen, canvas, area);
    }
    void line(Point from, Point to, const paint::Pen &pen) override
    {
        // TODO: direct drawing, shown at once: paint::scaledLine's squares at the display's scale.
        (void)from;
        (void)to;
        (void)pen;
    }
    void pixel(Point at, Colour colour) override
    {
        // TODO: one 96-dpi pixel (a device-pixel square at higher scales), shown at once.
        (void)at;
        (void)colour;
    }
    // TODO: feed the window system's input to the shared rules: controls::keyPressed for Tab,
    // Shift+Tab, the arrows, Space, Enter, Backspace, Delete, Home, End, Escape; controls::typed
    // for each character typed; controls::pointerPressed/Moved/Released/Left for the left
    // button; controls::closeRequested for Alt+F4 and the task bar's close; controls::resized
    // when the client area changes. Tell the platform's accessibility bridge what
    // controls::describe says, on focusMoved and stateChanged.

private:
    Screen &m_screen;
};

class Backend final : public controls::Backend {
public:
    std::unique_ptr<controls::Window> window(Screen &screen) override { return std::make_unique<Window>(screen); }
    // TODO (optional): a native single-line edit and memo where the toolkit has one, for input
    // methods and accessibility: override edit(). Without it the shared controls draw them.
    looks::Size measure(const Font &font, const std::string &text) override
    {
        // TODO: the text's extent in the font, in 96-dpi pixels.
        return looks::Size{int(text.size()) * font.pixelHeight / 2, font.pixelHeight * 5 / 4};
    }
    int lineHeight(const Font &font) override
    {
        // TODO: the font's line height in 96-dpi pixels.
        return font.pixelHeight * 5 / 4;
    }
    int startTimer(uint32_t ms, bool once, std::function<void()> action) override
    {
        // TODO: run action (through runGuarded) every ms, or once, from the event loop.
        (void)ms;
        (void)once;
        (void)action;
        return 0;
    }
    void stopTimer(int timer) override
    {
        // TODO: the timer never fires again.
        (void)timer;
    }
    void requestExit() override
    {
        // TODO: ask the event loop to end once the running action (and its nested waits) has
        // returned to it.
    }
};

} // namespace

} // namespace template_backend

controls::Backend &controls::backend()
{
    static template_backend::Backend instance;
    return instance;
}

// --- the system ---

const Clock &systemClock()
{
    // TODO: the system's millisecond tick count (wrapping uint32) beside a steady nanosecond
    // count; the one the screens' waits are timed by.
    class StillClock final : public Clock {
    public:
        int64_t nanoseconds() const override { return 0; }
        uint32_t milliseconds() const override { return 0; }
    };
    static const StillClock clock;
    return clock;
}

void dispatchPendingEvents()
{
    // TODO: dispatch every pending event (input, paints, timers) and return; never block.
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // TODO: sleep in the system's wait (never a busy loop) until an event arrives or maxWaitMs
    // pass, then dispatch what is pending.
    (void)maxWaitMs;
}

void showErrorBox(const std::string &message)
{
    // TODO: a modal box, error icon, one OK button, captioned errorBoxCaption(the program's
    // file), showing errorBoxText(message); return when it is closed.
    std::cerr << message << '\n';
}

void announce(const std::string &text)
{
    // TODO: have the screen reader say text at once, cutting short what it was saying, through
    // the toolkit's accessibility bridge; draw nothing. Without a screen reader, nothing.
    (void)text;
}

void beep()
{
    // TODO: the system bell.
}

Script activeLayoutScript()
{
    // TODO: the letters the active keyboard layout types; asked at every step of a round, so
    // kept current as the player switches, never waited for. Unknown where the system cannot
    // tell.
    return Script::Unknown;
}

std::string_view builtInPictureBytes(const std::string &name)
{
    // TODO: the raw bytes of assets/<name> built into the program (PLATFORM_ASSETS lists them),
    // or an empty view; thread-safe.
    (void)name;
    return {};
}

std::vector<std::string> builtInPictureNames()
{
    // TODO: the names of every built-in picture.
    return {};
}

int run(int argc, char **argv, const Program &program)
{
    // TODO: start the window system (none: a plain message and status 1), set the icon and the
    // fonts, call createScreens, then afterFirstPaint once the main screen is first painted (or
    // before the first input); run the loop until the main screen closes, call
    // destroyScreens, return the status. An exception escaping createScreens or afterFirstPaint
    // is printed to standard error and gives status 1.
    (void)argc;
    (void)argv;
    (void)program;
    std::cerr << "korvalen: this backend has no window system yet\n";
    return 1;
}

} // namespace platform
