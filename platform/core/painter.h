// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A software painter: the shared looks, lines, the filled circle and pictures rasterised into
// an image of 0xFFRRGGBB pixels, at one pixel per 96-dpi pixel, for a backend that keeps its
// pixels itself. Every operation is clipped to the painter's rectangle.

#include "platform/core/imagedecoder.h"
#include "platform/core/looks.h"
#include "platform/drawingsurface.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::paint {

constexpr uint32_t rgbOf(Colour c) { return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
constexpr Colour colourOf(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)}; }

// The common part of two rectangles; an empty one when they do not meet.
Rect intersected(const Rect &a, const Rect &b);

// An image of the given size, every pixel colour.
PixelImage filledImage(int width, int height, Colour colour);

// How a line is drawn: its colour, its width (a square pen of that side, centred on the line)
// and its style; a dash's gaps are filled with gap, so the line is opaque.
struct Pen {
    Colour colour;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    Colour gap;
};

// A line from `from` to `to` in 96-dpi pixels, the last point left out (as GDI's LineTo), on a
// surface of scale device pixels to the 96-dpi pixel: Bresenham's pixels, one per step along
// the longer axis, each a square of the pen's width centred on it (at least one device pixel)
// where it lies on the surface, the device pixels between two squares of one colour filled
// too; in the pen's colour, or the gap's where the dash (looks::dashPieces' steps) is off.
// fill is given each square in device pixels, unclipped.
void scaledLine(Point from, Point to, const Pen &pen, double scale,
                const std::function<void(const Rect &square, Colour colour)> &fill);

class Painter;
// Draws a text with its top-left at a point in the backend's font: the one thing the painter
// cannot do itself.
using DrawText = std::function<void(Painter &, const std::string &text, Point topLeft, Colour colour)>;

class Painter {
public:
    // Paints into image, only inside clip (and the image).
    Painter(PixelImage &image, const Rect &clip);

    const Rect &clip() const { return m_clip; }
    // The same image, clipped further to area.
    Painter clippedTo(const Rect &area) const;

    void fill(const Rect &area, Colour colour);
    void setPixel(Point at, Colour colour);

    // From `from` to `to`, the last point left out: scaledLine at one device pixel to the 96-dpi
    // pixel, each pen square centred on its point.
    void line(Point from, Point to, const Pen &pen);

    // An ellipse filling bounds (a circle in a square): every pixel whose centre lies inside
    // it in brush, those of them next to an outside pixel in pen.
    void circle(const Rect &bounds, Colour brush, Colour pen);

    // A picture at bounds' top-left at its own size, cut to bounds, or stretched to bounds
    // (nearest pixel, unfiltered). Pixels of the colour transparent are left out.
    void picture(const PixelImage &picture, const Rect &bounds, bool stretched,
                 std::optional<uint32_t> transparent = std::nullopt);

    // A look's steps in order, with their top-left at origin; each text clipped to its area.
    void look(const looks::Drawing &drawing, Point origin, const DrawText &text);

private:
    PixelImage &m_image;
    Rect m_clip;
};

} // namespace platform::paint
