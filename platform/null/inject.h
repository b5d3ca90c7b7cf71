// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The null backend's side door for tests: events put in by hand, time that passes only in
// waits, and what the screens drew and showed, read back. Nothing here is part of the API.

#include "platform/core/accessible.h"
#include "platform/core/imagedecoder.h"
#include "platform/drawingsurface.h"
#include "platform/keyboardlayout.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Control;
class Screen;

namespace null {

enum class Key { Tab, BackTab, Up, Down, Left, Right, Space, Enter };

// A key pressed and released on the control with the keyboard focus, delivered at once.
void pressKey(Key key);
// Each character of a UTF-8 text as a key of its own.
void typeText(const std::string &text);

// The left button pressed, moved and released at a point of a screen's client area, and
// a whole click at a point of a control (its centre by default), delivered at once.
void pressAt(Screen &screen, Point at);
void moveTo(Screen &screen, Point at);
void releaseAt(Screen &screen, Point at);
void click(const Control &control);
void clickAt(const Control &control, Point inControl);
// The pointer leaving a screen's window.
void leave(Screen &screen);
// The same at a point of a control, in its own coordinates.
void pressOn(const Control &control, Point inControl);
void moveOn(const Control &control, Point inControl);
void releaseOn(const Control &control, Point inControl);

// The window system's request to close a screen (Alt+F4).
void requestClose(Screen &screen);

// The screen whose window has the keyboard: the one last shown that is still visible.
Screen *activeScreen();

// Time. The clock moves only while the program waits for events; a wait ends early at the
// next timer due or posted event.
int64_t nowNanoseconds();
void setNow(int64_t nanoseconds);
// An event for the next dispatch.
void post(std::function<void()> event);
// A timer at ms from now, once or every ms until stopped; gives its number.
int after(uint32_t ms, std::function<void()> action);
int every(uint32_t ms, std::function<void()> action);
void stopTimer(int timer);

// The keyboard layout activeLayoutScript() reports.
void setLayoutScript(Script script);
// The client area of every screen.
void setDisplaySize(int width, int height);

// How often beep() rang.
int beeps();

// The error boxes shown so far; each is answered at once.
struct ShownErrorBox {
    std::string caption;
    std::string text;
};
const std::vector<ShownErrorBox> &errorBoxes();
void clearErrorBoxes();
// The program file that names the error box's caption (the first argument run() got).
std::string programFilePath();

// What announce() was given, in order.
const std::vector<std::string> &announcements();
void clearAnnouncements();

// What a screen reader is told about a control, and one of its actions called as a screen
// reader calls it (an action the control does not offer does nothing).
accessible::Description describe(const Control &control);
void doAccessibleAction(const Control &control, accessible::Action action);

// What was drawn on a screen: direct drawing, and areas repainted from the controls.
struct DrawCall {
    enum Kind { Line, Pixel, Repaint } kind = Line;
    Point from;
    Point to; // a pixel's position, or a line's end (excluded)
    Colour colour;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    Rect area; // a repaint's
    int64_t atNanoseconds = 0; // the fake clock's time when it was drawn
    friend bool operator==(const DrawCall &, const DrawCall &) = default;
};
const std::vector<DrawCall> &drawCalls(const Screen &screen);
void clearDrawCalls(const Screen &screen);
// What a screen shows, one pixel per 96-dpi pixel (0xFFRRGGBB): its controls painted through the
// shared painter, the direct drawing over them until a repaint wipes it there.
const PixelImage &shownPixels(const Screen &screen);

// Whether the main screen asked the event loop to end.
bool exitRequested();
void clearExitRequest();

} // namespace null

} // namespace platform
