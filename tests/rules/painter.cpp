// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The software painter, checked by reading its images back as grids of letters.

#include "platform/core/painter.h"

#include <doctest/doctest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using platform::Colour;
using platform::PenStyle;
using platform::PixelImage;
using platform::Point;
using platform::Rect;
using namespace platform::paint;

using Rows = std::vector<std::string>;

namespace {

const Colour black{0, 0, 0};
const Colour yellow{0xFF, 0xFF, 0x00};
const Colour red{0xFF, 0x00, 0x00};
const Colour blue{0x00, 0x00, 0xFF};
const Colour white{0xFF, 0xFF, 0xFF};

// '.' black, 'y' yellow, 'r' red, 'b' blue, 'w' white, '?' anything else.
char letterOf(uint32_t rgb)
{
    static const std::map<uint32_t, char> letters{
        {rgbOf(black), '.'}, {rgbOf(yellow), 'y'}, {rgbOf(red), 'r'}, {rgbOf(blue), 'b'}, {rgbOf(white), 'w'}};
    const auto at = letters.find(rgb);
    return at == letters.end() ? '?' : at->second;
}

Rows rowsOf(const PixelImage &image)
{
    Rows rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x)
            row += letterOf(image.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

PixelImage pictureOf(const Rows &rows)
{
    static const std::map<char, Colour> colours{{'.', black}, {'y', yellow}, {'r', red}, {'b', blue}, {'w', white}};
    PixelImage image = filledImage(int(rows[0].size()), int(rows.size()), black);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[size_t(y * image.width + x)] = rgbOf(colours.at(rows[size_t(y)][size_t(x)]));
    return image;
}

} // namespace

TEST_CASE("a line leaves out its last point; a dash is 18 on and 6 off with its gaps in the gap colour")
{
    PixelImage image = filledImage(64, 3, white);
    Painter painter(image, Rect{0, 0, 64, 3});
    painter.line({0, 1}, {60, 1}, Pen{yellow, 1, PenStyle::Dash, black});
    const std::string expected = std::string(18, 'y') + std::string(6, '.') + std::string(18, 'y') + std::string(6, '.')
                                 + std::string(12, 'y') + std::string(4, 'w');
    CHECK(rowsOf(image) == Rows{std::string(64, 'w'), expected, std::string(64, 'w')});

    // Drawn back from its end, the dash starts there.
    image = filledImage(64, 1, white);
    Painter back(image, Rect{0, 0, 64, 1});
    back.line({30, 0}, {0, 0}, Pen{yellow, 1, PenStyle::Dash, black});
    CHECK(rowsOf(image)[0]
          == "w" + std::string(6, 'y') + std::string(6, '.') + std::string(18, 'y') + std::string(33, 'w'));

    // Solid, and a wider pen: a square centred on each point.
    image = filledImage(8, 5, black);
    Painter wide(image, Rect{0, 0, 8, 5});
    wide.line({1, 2}, {6, 2}, Pen{red, 3, PenStyle::Solid, black});
    CHECK(rowsOf(image) == Rows{"........", "rrrrrrr.", "rrrrrrr.", "rrrrrrr.", "........"});
}

TEST_CASE("a slanted line: one pixel per step of its longer axis, on the nearest pixel, dashed by those steps")
{
    // The laser's first line at a hit on the ball's first step, and lines in the other octants.
    struct Case {
        Point from, to;
    };
    for (const Case c : {Case{{236, 10}, {4, 54}}, Case{{4, 54}, {236, 10}}, Case{{10, 4}, {54, 236}},
                         Case{{40, 40}, {10, 10}}, Case{{5, 200}, {60, 190}}}) {
        CAPTURE(c.from.x);
        CAPTURE(c.to.x);
        PixelImage image = filledImage(240, 240, white);
        Painter painter(image, Rect{0, 0, 240, 240});
        painter.line(c.from, c.to, Pen{yellow, 1, PenStyle::Dash, black});
        const int steps = platform::looks::lineSteps(c.from, c.to);
        const bool alongX = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
        int drawn = 0;
        for (const auto &piece : platform::looks::dashPieces(c.from, c.to)) {
            for (int step = piece.from; step < piece.to; ++step) {
                CAPTURE(step);
                const double t = double(step) / steps;
                const double x = c.from.x + (c.to.x - c.from.x) * t, y = c.from.y + (c.to.y - c.from.y) * t;
                // The pixel of this step: on the step's row or column, within half a pixel of the line.
                int found = 0;
                for (int off = -1; off <= 1; ++off) {
                    const Point at = alongX ? Point{int(std::lround(x)), int(std::lround(y)) + off}
                                            : Point{int(std::lround(x)) + off, int(std::lround(y))};
                    const uint32_t p = image.pixel(at.x, at.y);
                    if (p != rgbOf(white)) {
                        ++found;
                        CHECK(std::abs((alongX ? y - at.y : x - at.x)) <= 0.5);
                        CHECK(p == rgbOf(piece.on ? yellow : black));
                    }
                }
                CHECK(found == 1);
                drawn += found;
            }
        }
        CHECK(drawn == steps);
        CHECK(image.pixel(c.to.x, c.to.y) == rgbOf(white));
        int touched = 0;
        for (uint32_t p : image.pixels)
            touched += p != rgbOf(white);
        CHECK(touched == steps);
    }
}

TEST_CASE("the filled circle: brush inside, a one-pixel outline in the pen, nothing outside its bounds")
{
    struct Case {
        Rect bounds;
        Rows expected;
    };
    const Case cases[] = {
        {{1, 1, 7, 7},
         {".........", "...bbb...", "..brrrb..", ".brrrrrb.", ".brrrrrb.", ".brrrrrb.", "..brrrb..", "...bbb...",
          "........."}},
        {{0, 0, 4, 4}, {".bb.", "brrb", "brrb", ".bb."}},
        {{0, 0, 1, 1}, {"b"}},
        {{0, 0, 8, 3}, {".bbbbbb.", "brrrrrrb", ".bbbbbb."}},
        {{2, 2, 0, 5}, {"...", "...", "..."}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.expected[0]);
        PixelImage image = filledImage(int(c.expected[0].size()), int(c.expected.size()), black);
        Painter painter(image, Rect{0, 0, image.width, image.height});
        painter.circle(c.bounds, red, blue);
        CHECK(rowsOf(image) == c.expected);
    }

    // The ball: as wide as tall, its middle row and column full, symmetric both ways.
    PixelImage ball = filledImage(17, 17, black);
    Painter(ball, Rect{0, 0, 17, 17}).circle(Rect{0, 0, 17, 17}, red, white);
    const Rows rows = rowsOf(ball);
    CHECK(rows[8] == "w" + std::string(15, 'r') + "w");
    for (int i = 0; i < 17; ++i) {
        CHECK(rows[size_t(i)] == std::string(rows[size_t(i)].rbegin(), rows[size_t(i)].rend()));
        CHECK(rows[size_t(i)] == rows[size_t(16 - i)]);
        for (int j = 0; j < 17; ++j)
            CHECK(rows[size_t(i)][size_t(j)] == rows[size_t(j)][size_t(i)]);
    }
    CHECK(rows[0][0] == '.');
}

TEST_CASE("a picture at its own size cut to its bounds, or stretched to them; its transparent colour left out")
{
    const PixelImage picture = pictureOf({"ry", "bw"});
    PixelImage image = filledImage(5, 4, black);
    Painter painter(image, Rect{0, 0, 5, 4});
    painter.picture(picture, Rect{1, 1, 1, 2}, false);
    CHECK(rowsOf(image) == Rows{".....", ".r...", ".b...", "....."});

    painter.picture(picture, Rect{1, 0, 4, 4}, true);
    CHECK(rowsOf(image) == Rows{".rryy", ".rryy", ".bbww", ".bbww"});
    // Each way by its own ratio.
    image = filledImage(5, 4, black);
    Painter(image, Rect{0, 0, 5, 4}).picture(picture, Rect{1, 0, 4, 1}, true);
    Painter(image, Rect{0, 0, 5, 4}).picture(picture, Rect{0, 0, 1, 4}, true);
    CHECK(rowsOf(image) == Rows{"rrryy", "r....", "b....", "b...."});

    image = filledImage(3, 3, yellow);
    Painter keyed(image, Rect{0, 0, 3, 3});
    keyed.picture(picture, Rect{1, 1, 2, 2}, false, rgbOf(blue));
    CHECK(rowsOf(image) == Rows{"yyy", "yry", "yyw"});

    // Shrunk to fewer pixels than it has: each shown pixel the one its top-left falls on.
    image = filledImage(1, 1, black);
    Painter(image, Rect{0, 0, 1, 1}).picture(picture, Rect{0, 0, 1, 1}, true);
    CHECK(rowsOf(image) == Rows{"r"});
}

TEST_CASE("everything stays inside the clip, a look's text inside its step's area too")
{
    PixelImage image = filledImage(6, 4, black);
    Painter painter(image, Rect{1, 1, 4, 2});
    painter.fill(Rect{-5, -5, 50, 50}, white);
    painter.line({0, 1}, {6, 1}, Pen{red, 1, PenStyle::Solid, black});
    painter.setPixel({0, 0}, yellow);
    painter.setPixel({5, 3}, yellow);
    CHECK(rowsOf(image) == Rows{"......", ".rrrr.", ".wwww.", "......"});

    // A look drawn with its top-left at (1, 0): fills moved there; the text painter gets its
    // step's top-left and a clip of its step's area within the painter's.
    image = filledImage(6, 4, black);
    Painter whole(image, Rect{0, 0, 6, 4});
    using Step = platform::looks::Step;
    const platform::looks::Drawing drawing{
        {Step::Kind::Fill, {0, 0, 2, 1}, blue, {}},
        {Step::Kind::Text, {1, 1, 2, 2}, yellow, "ab"},
        {Step::Kind::Fill, {4, 3, 5, 5}, white, {}},
    };
    std::vector<std::string> texts;
    whole.look(drawing, Point{1, 0}, [&](Painter &inner, const std::string &text, Point topLeft, Colour colour) {
        texts.push_back(text);
        CHECK(topLeft == Point{2, 1});
        CHECK(inner.clip() == Rect{2, 1, 2, 2});
        inner.fill(Rect{0, 0, 6, 4}, colour);
    });
    CHECK(texts == std::vector<std::string>{"ab"});
    CHECK(rowsOf(image) == Rows{".bb...", "..yy..", "..yy..", ".....w"});
    CHECK(intersected(Rect{0, 0, 2, 2}, Rect{2, 0, 2, 2}) == Rect{});
}
