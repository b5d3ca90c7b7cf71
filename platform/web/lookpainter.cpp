// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web/lookpainter.h"

#include "platform/web/paint.h"

namespace platform::web {

// Turns a shared drawing into canvas calls: each step's rectangle is shifted by origin, then
// filled or written as clipped text, in list order, so later steps cover earlier ones.
void paintLook(const looks::Drawing &drawing, Point origin, const Font &font)
{
    for (const looks::Step &step : drawing) {
        const Rect area{origin.x + step.area.left, origin.y + step.area.top, step.area.width, step.area.height};
        if (step.kind == looks::Step::Kind::Fill) {
            fillRect(area, step.colour);
        } else {
            const Clip clip(area);
            text(step.text, area.left, area.top, font, step.colour);
        }
    }
}

looks::MeasureText measureIn(const Font &font)
{
    // The font is captured by value, so the returned function can outlive the caller's font.
    return [font](const std::string &text) { return looks::Size{textWidth(text, font), cellHeight(font)}; };
}

} // namespace platform::web
