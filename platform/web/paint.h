// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page's drawing primitives (library.js), in 96-dpi pixels; the canvas scales them to
// device pixels.

#include "platform/core/imagedecoder.h"
#include "platform/types.h"

#include <string>

namespace platform::web {

inline int rgb(Colour c) { return (c.r << 16) | (c.g << 8) | c.b; }

void fillRect(const Rect &rect, Colour colour);
void ellipse(const Rect &rect, Colour brush, Colour pen);
// Text with its cell's top-left corner at (x, y).
void text(const std::string &text, int x, int y, const Font &font, Colour colour);
int textWidth(const std::string &text, const Font &font);
int cellHeight(const Font &font);
// The browser's colours for selected text and its background, as the page's style names them.
enum class SystemColour { Selection, SelectedText };
Colour systemColour(SystemColour which);
// A built-in picture into rect; transparent leaves out its bottom-left pixel's colour.
void picture(const std::string &name, const Rect &rect, bool transparent = false);

// Clips drawing to rect for its life.
class Clip {
public:
    explicit Clip(const Rect &rect);
    ~Clip();
    Clip(const Clip &) = delete;
    Clip &operator=(const Clip &) = delete;
};

} // namespace platform::web
