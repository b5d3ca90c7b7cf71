// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a new backend's conformance driver starts (platform/template/template.cpp): copy it to
// driver_<name>.cpp. Each function puts in what a user would, through the window system where
// the backend has one (as driver_qt.cpp and driver_win32.cpp do), so the suite sees the native
// path. Linked over the template backend, never run.

#include "driver.h"

namespace driver {

const char *backendName()
{
    // TODO: the backend's name, as cmake/backends/<name>.cmake calls it.
    return "template";
}

std::shared_ptr<void> start(int &argc, char **argv)
{
    // TODO: start the toolkit's application before any screen; the handle's deleter ends it.
    (void)argc;
    (void)argv;
    return nullptr;
}

void pressKey(Key key)
{
    // TODO: press and release key where the keyboard focus is, as the keyboard would.
    (void)key;
}

void typeText(const std::string &text)
{
    // TODO: each character (UTF-8) as a key of its own, where the focus is.
    (void)text;
}

void press(const platform::Control &control, platform::Point at)
{
    // TODO: the left button down at a point of control, in its own coordinates.
    (void)control;
    (void)at;
}

void release(const platform::Control &control, platform::Point at)
{
    // TODO: the left button up there.
    (void)control;
    (void)at;
}

void click(const platform::Control &control, platform::Point at)
{
    press(control, at);
    release(control, at);
}

void wait(int ms)
{
    // TODO: run the event loop for ms milliseconds of the backend's clock.
    (void)ms;
}

std::optional<platform::Colour> pixel(const platform::Screen &screen, platform::Point at)
{
    // TODO: the pixel at a 96-dpi point of the screen as shown; nothing skips the look checks.
    (void)screen;
    (void)at;
    return std::nullopt;
}

void requestClose(platform::Screen &screen)
{
    // TODO: the window system's close request (Alt+F4), as the window manager sends it.
    (void)screen;
}

bool endsTheLoop(const std::function<void()> &action)
{
    // TODO: run action from the event loop; whether the loop was then asked to end.
    action();
    return false;
}

std::vector<ShownBox> boxesShownBy(const std::function<void()> &action)
{
    // TODO: run action, answering each error box it shows; their captions and texts.
    action();
    return {};
}

std::string programFilePath()
{
    // TODO: the running program's file, whose name captions the error box.
    return {};
}

} // namespace driver
