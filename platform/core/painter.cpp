// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::paint {

// Rasterises into a 32-bit pixel array in software, with rectangle intersection as the base of all
// clipping. Painter's constructor cuts its clip to the image, and the loops that index pixels
// directly rely on that to stay inside the buffer. Lines pass through scaledLine, which hands
// squares to a callback, and Painter's callback is its own clipped fill. Nested painters share the
// image by reference, so it must outlive them and keep its size.
Rect intersected(const Rect &a, const Rect &b)
{
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}

PixelImage filledImage(int width, int height, Colour colour)
{
    PixelImage image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    // Negative sizes were raised to 0 above, so neither cast can wrap; widening before the product
    // keeps it out of int arithmetic.
    image.pixels.assign(size_t(image.width) * size_t(image.height), rgbOf(colour));
    return image;
}

namespace {

// Bresenham's pixels from `from` to `to`, the last left out: one per step along the longer
// axis, visit(point, step) for each in order.
template <typename Visit> void forEachLinePixel(Point from, Point to, Visit &&visit)
{
    // dy is kept negative, so error balances both axes in one sum. From (0,0) to (4,2) it starts
    // at 2 and visits (0,0), (1,1), (2,1), (3,2). Equal ends visit nothing.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point at = from;
    for (int step = 0; at != to; ++step) {
        visit(at, step);
        // Taken once before either update, so both tests judge the same error and one step can
        // move diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

} // namespace

void scaledLine(Point from, Point to, const Pen &pen, double scale,
                const std::function<void(const Rect &square, Colour colour)> &fill)
{
    const int width = std::max(1, pen.width);
    const int side = std::max(1, int(std::lround(width * scale)));
    // The device top-left of a point's pen square, which is centred on the point.
    const auto device = [&](Point at) {
        // floor, unlike a plain cast, rounds negative coordinates the same way as positive ones.
        // The halving is in integers: a pen of width 4 reaches 1 pixel before the point and 2
        // after.
        return Point{int(std::floor((at.x - (width - 1) / 2) * scale)),
                     int(std::floor((at.y - (width - 1) / 2) * scale))};
    };
    const std::vector<looks::DashPiece> pieces
        = pen.style == PenStyle::Dash ? looks::dashPieces(from, to) : std::vector<looks::DashPiece>{};
    size_t piece = 0;
    std::optional<Point> last;
    Colour lastColour;
    forEachLinePixel(from, to, [&](Point at, int step) {
        // Steps only grow, so the index never goes back. A piece's end is exclusive, and steps
        // past the last piece keep that piece's state.
        while (piece + 1 < pieces.size() && step >= pieces[piece].to)
            ++piece;
        const Colour colour = pieces.empty() || pieces[piece].on ? pen.colour : pen.gap;
        const Point square = device(at);
        // Above one device pixel to the 96-dpi pixel, the device pixels between the last
        // square and this one join them, within a dash or a gap: across the end of one, a
        // join would stick out of it.
        if (last && lastColour == colour) {
            forEachLinePixel(*last, square, [&](Point between, int deviceStep) {
                // Step 0 is the previous square, already filled; the new one is left out by the
                // walk and filled below.
                if (deviceStep > 0)
                    fill(Rect{between.x, between.y, side, side}, colour);
            });
        }
        fill(Rect{square.x, square.y, side, side}, colour);
        last = square;
        lastColour = colour;
    });
}

Painter::Painter(PixelImage &image, const Rect &clip)
    : m_image(image)
    , m_clip(intersected(clip, Rect{0, 0, image.width, image.height}))
{
}

Painter Painter::clippedTo(const Rect &area) const
{
    Painter inner(m_image, m_clip);
    inner.m_clip = intersected(m_clip, area);
    return inner;
}

void Painter::fill(const Rect &area, Colour colour)
{
    const Rect r = intersected(area, m_clip);
    const uint32_t rgb = rgbOf(colour);
    for (int y = r.top; y < r.bottom(); ++y) {
        uint32_t *row = m_image.pixels.data() + size_t(y) * size_t(m_image.width);
        std::fill(row + r.left, row + r.right(), rgb);
    }
}

void Painter::setPixel(Point at, Colour colour)
{
    if (m_clip.contains(at))
        m_image.pixels[size_t(at.y) * size_t(m_image.width) + size_t(at.x)] = rgbOf(colour);
}

void Painter::line(Point from, Point to, const Pen &pen)
{
    scaledLine(from, to, pen, 1, [this](const Rect &square, Colour colour) { fill(square, colour); });
}

void Painter::circle(const Rect &bounds, Colour brush, Colour pen)
{
    if (bounds.width <= 0 || bounds.height <= 0)
        return;
    // In doubled coordinates, so the centre and the pixel centres are whole numbers.
    const int64_t cx = 2 * int64_t(bounds.left) + bounds.width, cy = 2 * int64_t(bounds.top) + bounds.height;
    const int64_t rx = bounds.width, ry = bounds.height;
    const auto inside = [&](int x, int y) {
        if (!bounds.contains(Point{x, y}))
            return false;
        const int64_t px = 2 * int64_t(x) + 1 - cx, py = 2 * int64_t(y) + 1 - cy;
        // The ellipse equation multiplied out to avoid division; rx and ry are full sides because
        // the coordinates are doubled. In a 4 by 4 box, pixel (0,0) gives 288 > 256 and is
        // outside, while (1,0) gives 160 and is inside.
        return px * px * ry * ry + py * py * rx * rx <= rx * rx * ry * ry;
    };
    const Rect area = intersected(bounds, m_clip);
    for (int y = area.top; y < area.bottom(); ++y) {
        for (int x = area.left; x < area.right(); ++x) {
            if (!inside(x, y))
                continue;
            // Neighbours are tested against the ellipse, not the clip, so a clipped circle gets no
            // outline along the cut.
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            setPixel(Point{x, y}, edge ? pen : brush);
        }
    }
}

void Painter::picture(const PixelImage &picture, const Rect &bounds, bool stretched,
                      std::optional<uint32_t> transparent)
{
    if (picture.width <= 0 || picture.height <= 0)
        return;
    const Rect shown = stretched ? bounds : Rect{bounds.left, bounds.top, picture.width, picture.height};
    // Unstretched, this also keeps the source coordinates within the picture when bounds is
    // larger.
    const Rect area = intersected(intersected(shown, bounds), m_clip);
    for (int y = area.top; y < area.bottom(); ++y) {
        // Multiplying first keeps the fraction: 2 source rows over 5 give 0, 0, 0, 1, 1. Empty
        // bounds never reach the division, as area is then empty.
        const int sy = stretched ? int(int64_t(y - bounds.top) * picture.height / bounds.height) : y - bounds.top;
        uint32_t *row = m_image.pixels.data() + size_t(y) * size_t(m_image.width);
        for (int x = area.left; x < area.right(); ++x) {
            const int sx = stretched ? int(int64_t(x - bounds.left) * picture.width / bounds.width) : x - bounds.left;
            const uint32_t rgb = picture.pixel(sx, sy) | 0xFF000000u;
            // Alpha is already forced to 0xFF, so transparent must carry it too in order to match.
            // Without a value, every pixel differs and is drawn.
            if (rgb != transparent)
                row[x] = rgb;
        }
    }
}

void Painter::look(const looks::Drawing &drawing, Point origin, const DrawText &text)
{
    for (const looks::Step &step : drawing) {
        const Rect area{origin.x + step.area.left, origin.y + step.area.top, step.area.width, step.area.height};
        if (step.kind == looks::Step::Kind::Fill) {
            fill(area, step.colour);
        } else if (text) {
            // The point passed on stays in image coordinates, since the inner painter narrows only
            // the clip. With an empty text function the fills are still drawn.
            Painter inner = clippedTo(area);
            text(inner, step.text, Point{area.left, area.top}, step.colour);
        }
    }
}

} // namespace platform::paint
