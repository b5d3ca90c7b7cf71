// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the web backend: the page's twin of the drawn controls, for browser screen
// readers. Each control with something to say (controls::describe) has a real element of the
// page, visually hidden, over its place on the canvas; the screen on the canvas has its twin
// shown. Changes are gathered and put on the page at the next display frame (twin.js); the
// twin's focus and clicks come back as input (run.cpp).

namespace platform {

class Control;
class Screen;

namespace web::twin {

// A screen's window was made, or is about to go.
void screenMade(const Screen &screen);
void screenGone(const Screen &screen);
// The screens on the canvas changed: the twin of the one on top shows, and takes the focus.
void screensChanged();
// The shared focus moved on a screen.
void focusMoved(const Screen &screen);
// What a screen reader is told about the control may have changed.
void stateChanged(const Control &control);
// The control is about to be destroyed.
void controlGone(const Control &control);

// Brings the page's twin up to date: the display frame after a change.
void flush();

// The twin element of a control (by its number) got the page's focus, or was clicked, on the
// screen on top: the game's focus follows, or the control's action runs.
void focused(Screen &screen, int element);
void clicked(Screen &screen, int element);

} // namespace web::twin

} // namespace platform
