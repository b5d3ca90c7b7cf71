// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the web backend: draws the shared descriptions of the controls' looks on the
// canvas with its two primitives, filled rectangles and clipped text.

#include "platform/core/looks.h"
#include "platform/types.h"

namespace platform::web {

// Draws drawing with its top-left at origin (client pixels), its texts in font.
void paintLook(const looks::Drawing &drawing, Point origin, const Font &font);

// Measures text in font, in 96-dpi pixels.
looks::MeasureText measureIn(const Font &font);

} // namespace platform::web
