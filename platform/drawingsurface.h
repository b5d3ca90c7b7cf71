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
    explicit DrawingSurface(Screen &owner) : owner(owner) {}

    Colour penColour() const { return pen; }
    void setPenColour(Colour colour) { pen = colour; }
    PenStyle penStyle() const { return style; }
    void setPenStyle(PenStyle penStyle) { style = penStyle; }
    int penWidth() const { return width; }
    void setPenWidth(int penWidth) { width = penWidth; }

    void moveTo(int x, int y) { position = Point{x, y}; }
    // A line from the pen position to (x, y), the last point excluded; the pen ends at (x, y).
    // A dashed line's gaps are filled with the screen's colour (opaque).
    void lineTo(int x, int y);
    void setPixel(int x, int y, Colour colour);

private:
    Screen &owner;
    Point position;
    Colour pen{0, 0, 0};
    PenStyle style = PenStyle::Solid;
    int width = 1;
};

} // namespace platform
