// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The null backend's pixels and its font. Its text is drawn in blocks: each character a box
// half its pixel height wide (a space none), in a line 5/4 of the pixel height tall; a label
// and every measured text are sized to that.

#include "platform/core/looks.h"
#include "platform/core/painter.h"
#include "platform/types.h"

namespace platform {

class ScreenImpl;

namespace null {

int characterWidth(const Font &font);
int lineHeight(const Font &font);
looks::MeasureText measureIn(const Font &font);

// Paints area of the screen from its controls, over the screen's colour.
void paintScreen(PixelImage &image, const ScreenImpl &screen, const Rect &area);

} // namespace null

} // namespace platform
