// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Text everywhere in this API is a std::string in UTF-8.

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point &, const Point &) = default;
};

// A rectangle in screen pixels (at 96 dpi); right() and bottom() are one past the last pixel.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend constexpr bool operator==(const Colour &, const Colour &) = default;
};

// A font by its Windows face name ("Times New Roman", "MS Sans Serif"); characters
// are pixelHeight pixels high (cell height less the internal leading).
struct Font {
    std::string face = "MS Sans Serif";
    int pixelHeight = 11;
    bool bold = false;
    friend bool operator==(const Font &, const Font &) = default;
};

// How a control with text looks: its font, its text colour and its background.
struct Look {
    Font font;
    Colour text{0xFF, 0xFF, 0xFF};
    Colour background{0x00, 0x00, 0x00};
    friend bool operator==(const Look &, const Look &) = default;
};

} // namespace platform
