// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Draws the shared descriptions of the controls' looks with a QPainter.

#include "platform/core/looks.h"

class QFont;
class QPainter;

namespace platform {

// Draws drawing with painter, its texts in the painter's font.
void paintLook(QPainter &painter, const looks::Drawing &drawing);

// Measures text in font, in 96-dpi pixels.
looks::MeasureText measureIn(const QFont &font);

} // namespace platform
