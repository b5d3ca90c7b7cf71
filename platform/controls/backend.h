// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The table a backend fills under the shared controls (platform/controls/). The shared layer
// implements every class of the API, keeps every control's state and applies every rule no
// toolkit decides; a backend only gives it a window per screen, a canvas to paint a control's
// look on, text measures, timers, and (where its toolkit has one) a native edit. It feeds the
// window system's input back through input.h.
//
// Besides this table a backend defines the API's free functions that are primitives by
// nature: run(), the event dispatch, the error box's native box (showErrorBox), beep(),
// announce(), activeLayoutScript(), systemClock() and the built-in pictures' data.

#include "platform/core/looks.h"
#include "platform/core/painter.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Control;
class ControlImpl;
class Screen;

namespace controls {

// Where a control's look is painted: 96-dpi pixels of the screen's client area, clipped to
// what the shared layer asks. The backend scales to device pixels.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill(const Rect &area, Colour colour) = 0;
    // One line of text, its cell's top-left at topLeft, no background.
    virtual void text(const std::string &text, Point topLeft, const Font &font, Colour colour) = 0;
    // A filled circle (an ellipse in bounds) with a 1-pixel outline in pen.
    virtual void circle(const Rect &bounds, Colour brush, Colour pen) = 0;
    // A built-in picture at its own size at bounds' top-left (cut to bounds) or stretched to
    // bounds; transparent leaves out the colour of its bottom-left pixel.
    virtual void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) = 0;
    // Further drawing only inside area (and the clip before), until the matching popClip.
    virtual void pushClip(const Rect &area) = 0;
    virtual void popClip() = 0;
};

// One screen's native window, or its stand-in where there is no window system.
class Window {
public:
    virtual ~Window() = default;
    // Puts the window on the display and gives it the keyboard; takes it off.
    virtual void show() = 0;
    virtual void hide() = 0;
    // The client area in 96-dpi pixels.
    virtual Rect clientRect() const = 0;
    // Whether the window has the keyboard now.
    virtual bool isActive() const = 0;
    // The area must be painted anew: the backend calls paintArea(screen, canvas, area) for it,
    // at once or before the next frame shows, wiping direct drawing there.
    virtual void repaint(const Rect &area) = 0;
    // Direct drawing, shown at once, over the controls (the pixels: paint::scaledLine).
    virtual void line(Point from, Point to, const paint::Pen &pen) = 0;
    virtual void pixel(Point at, Colour colour) = 0;
    // The shared focus moved, or a control's state changed, so an accessibility bridge can
    // tell the screen reader; nullptr: the focus left every control.
    virtual void focusMoved(Control *) { }
    virtual void stateChanged(Control &) { }
};

// A toolkit's own edit, kept for input methods and accessibility; the shared layer keeps the
// control's state and rules and tells the edit when they change.
class NativeEdit {
public:
    virtual ~NativeEdit() = default;
    // Geometry, visibility, text, look, read-only, frame: shows the state as it now is.
    virtual void update(const ControlImpl &state) = 0;
    virtual void focus() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<Window> window(Screen &screen) = 0;
    // A native single-line edit or memo for control, or nullptr: the shared layer draws the
    // control and edits its text itself.
    virtual std::unique_ptr<NativeEdit> edit(Control &, const ControlImpl &) { return nullptr; }

    // A text's extent and a line's height in a font, in 96-dpi pixels.
    virtual looks::Size measure(const Font &font, const std::string &text) = 0;
    virtual int lineHeight(const Font &font) = 0;

    // A timer every ms (once when once), its action through runGuarded; gives its number.
    virtual int startTimer(uint32_t ms, bool once, std::function<void()> action) = 0;
    virtual void stopTimer(int timer) = 0;

    // The main screen was closed: the event loop is to stop once the running action returns.
    virtual void requestExit() = 0;
};

// The backend the program is linked with, defined by it.
Backend &backend();

} // namespace controls

} // namespace platform
