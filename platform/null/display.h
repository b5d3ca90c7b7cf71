// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the null backend's screens share: the display they stand on and the event loop.

#include "platform/types.h"

namespace platform {

class Screen;

namespace null {

// Every screen covers the display.
Rect displayRect();
// Screens shown and hidden, most recent last: the last one visible is active.
void screenShown(Screen *screen);
void screenHidden(Screen *screen);
void screenGone(Screen *screen);
// The main screen was closed.
void requestExit();

} // namespace null

} // namespace platform
