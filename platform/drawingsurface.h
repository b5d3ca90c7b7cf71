// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/types.h"

namespace platform {

class Screen;

enum class PenStyle { Solid, Dash };

// Direct drawing on a screen, on top of its controls and visible at once. It is not part
// of what the screen shows: the next repaint of an area (a control changing there, the
// screen being shown again) wipes it there.
class DrawingSurface {
public:
    explicit DrawingSurface(Screen &owner) : m_owner(owner) { }

    Colour penColour() const { return m_pen; }
    void setPenColour(Colour colour) { m_pen = colour; }
    void setPenStyle(PenStyle penStyle) { m_style = penStyle; }
    int penWidth() const { return m_width; }
    void setPenWidth(int penWidth) { m_width = penWidth; }

    void moveTo(int x, int y) { m_position = Point{x, y}; }
    // A line from the pen position to (x, y), the last point excluded; the pen ends at (x, y).
    // A dashed line's gaps are filled with the screen's colour (opaque).
    void lineTo(int x, int y);
    void setPixel(int x, int y, Colour colour);

private:
    Screen &m_owner;
    Point m_position;
    Colour m_pen{0, 0, 0};
    PenStyle m_style = PenStyle::Solid;
    int m_width = 1;
};

} // namespace platform
