// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the web backend: the page's side of the shared controls' table. Every screen's
// window is the one canvas; the screen shown last is on it. Areas to repaint wait for the next
// display frame (requestAnimationFrame) and are painted together in it.

#include <cstdint>

namespace platform {

class Screen;

namespace web {

// The screen on the canvas, or nullptr; the number of screens shown.
Screen *topScreen();
int shownScreenCount();
// Paints the areas waiting for the next frame, on the screen on top.
void paintPending();
// The page or the program asked the loop to end.
bool &endRequested();
// Runs the timers that are due; the milliseconds until the next is, at most limit.
void runDueTimers();
uint32_t msToNextTimer(uint32_t limit);

} // namespace web

} // namespace platform
