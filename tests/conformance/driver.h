// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the conformance suite asks of a backend beside the API: input put in as the window
// system would deliver it, the event loop run, the screen's pixels read. Each backend has
// one driver (driver_<backend>.cpp).

#include "platform/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Control;
class Screen;
} // namespace platform

namespace driver {

// The backend's name, for skipping what it cannot show.
const char *backendName();
// Starts the backend's application, before any screen; it ends when the handle goes.
std::shared_ptr<void> start(int &argc, char **argv);

enum class Key { Tab, BackTab, Up, Down, Space };
// A key pressed and released where the keyboard focus is.
void pressKey(Key key);
// Each character typed as a key of its own, where the keyboard focus is.
void typeText(const std::string &text);

// The left button at a point of a control (in its own coordinates).
void press(const platform::Control &control, platform::Point at);
void release(const platform::Control &control, platform::Point at);
void click(const platform::Control &control, platform::Point at);

// Runs the event loop for ms milliseconds.
void wait(int ms);
// A pixel of the screen as shown, or nothing where the backend keeps no pixels.
std::optional<platform::Colour> pixel(const platform::Screen &screen, platform::Point at);

// The window system's request to close a screen.
void requestClose(platform::Screen &screen);
// Runs action from the event loop and tells whether the loop was then asked to end.
bool endsTheLoop(const std::function<void()> &action);

struct ShownBox {
    std::string caption;
    std::string text;
};
// Runs action and answers every error box it shows, telling what each said.
std::vector<ShownBox> boxesShownBy(const std::function<void()> &action);
// The running program's file, as the error box's caption is made from it.
std::string programFilePath();

} // namespace driver
