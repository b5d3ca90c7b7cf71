// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The null backend's canvas: the shared painter, in a font of blocks.

#include "platform/null/paint.h"

#include "platform/core/pictures.h"
#include "platform/core/utf8.h"
#include "platform/error.h"

namespace platform::null {

int characterWidth(const Font &font) { return (font.pixelHeight + 1) / 2; }

int lineHeight(const Font &font) { return font.pixelHeight * 5 / 4; }

looks::Size measure(const Font &font, const std::string &text)
{
    return looks::Size{int(decodeUtf8(text).size()) * characterWidth(font), lineHeight(font)};
}

void Canvas::text(const std::string &text, Point topLeft, const Font &font, Colour colour)
{
    const int advance = characterWidth(font);
    const int leading = lineHeight(font) - font.pixelHeight;
    int x = topLeft.x;
    for (const char32_t c : decodeUtf8(text)) {
        if (c != U' ')
            fill(Rect{x, topLeft.y + leading, font.bold ? advance : advance - 1, font.pixelHeight}, colour);
        x += advance;
    }
}

void Canvas::picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent)
{
    try {
        const PixelImage &picture = builtInPicture(name);
        const std::optional<uint32_t> leftOut = transparent && picture.height > 0
                                                    ? std::optional(picture.pixel(0, picture.height - 1) | 0xFF000000u)
                                                    : std::nullopt;
        m_painters.back().picture(picture, bounds, stretched, leftOut);
    } catch (const Error &) {
        // A picture whose header was sound but its data not: nothing to show.
    }
}

} // namespace platform::null
