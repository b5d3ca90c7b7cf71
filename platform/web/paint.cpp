// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web/paint.h"

#include "platform/core/pictures.h"

extern "C" {
// Passes drawing requests to the page's script as plain numbers and C strings, with each colour
// packed into one integer by rgb. Empty rectangles and empty text stop here and never reach the
// page. Pictures go over with their pixels the first time and by name alone once the page has
// them.
void kv_save(int x, int y, int w, int h);
void kv_restore();
void kv_fillRect(int x, int y, int w, int h, int rgb);
void kv_ellipse(int x, int y, int w, int h, int brush, int pen);
void kv_text(const char *text, int x, int y, const char *face, int px, int bold, int rgb);
int kv_textWidth(const char *text, const char *face, int px, int bold);
int kv_cellHeight(const char *face, int px, int bold);
void kv_image(const char *key, const uint32_t *pixels, int width, int height, int transparent, int x, int y, int w,
              int h);
int kv_hasImage(const char *key, int transparent);
int kv_systemColour(const char *name);
}

namespace platform::web {

void fillRect(const Rect &r, Colour colour)
{
    if (r.width > 0 && r.height > 0)
        kv_fillRect(r.left, r.top, r.width, r.height, rgb(colour));
}

void ellipse(const Rect &r, Colour brush, Colour pen)
{
    if (r.width > 0 && r.height > 0)
        kv_ellipse(r.left, r.top, r.width, r.height, rgb(brush), rgb(pen));
}

void text(const std::string &s, int x, int y, const Font &font, Colour colour)
{
    if (!s.empty())
        kv_text(s.c_str(), x, y, font.face.c_str(), font.pixelHeight, font.bold, rgb(colour));
}

int textWidth(const std::string &s, const Font &font)
{
    return kv_textWidth(s.c_str(), font.face.c_str(), font.pixelHeight, font.bold);
}

int cellHeight(const Font &font) { return kv_cellHeight(font.face.c_str(), font.pixelHeight, font.bold); }

Colour systemColour(SystemColour which)
{
    const int value = kv_systemColour(which == SystemColour::Selection ? "Highlight" : "HighlightText");
    // Unpacks what rgb packs; each cast keeps the low eight bits, so 0x3399FF gives 0x33, 0x99 and
    // 0xFF.
    return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

void picture(const std::string &name, const Rect &r, bool transparent)
{
    // The page is asked by name and transparency together, so the two forms of one picture are
    // separate entries. Null pixels and zero sizes mean it draws the copy it holds.
    if (kv_hasImage(name.c_str(), transparent)) {
        kv_image(name.c_str(), nullptr, 0, 0, transparent, r.left, r.top, r.width, r.height);
        return;
    }
    const PixelImage &image = builtInPicture(name);
    kv_image(name.c_str(), image.pixels.data(), image.width, image.height, transparent, r.left, r.top, r.width,
             r.height);
}

// Each save is paired with the restore in the destructor, so clips must end in reverse order, as
// nested scopes do.
Clip::Clip(const Rect &r) { kv_save(r.left, r.top, r.width, r.height); }

Clip::~Clip() { kv_restore(); }

} // namespace platform::web
