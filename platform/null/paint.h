// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The null backend's pixels and its font. Its text is drawn in blocks: each character a box
// half its pixel height wide (a space none), in a line 5/4 of the pixel height tall; a label
// and every measured text are sized to that.

#include "platform/controls/backend.h"
#include "platform/core/looks.h"
#include "platform/core/painter.h"
#include "platform/types.h"

#include <vector>

namespace platform::null {

int characterWidth(const Font &font);
int lineHeight(const Font &font);
looks::Size measure(const Font &font, const std::string &text);

// The shared painter under the controls' looks, clipped as they ask, text in blocks.
class Canvas final : public controls::Canvas {
public:
    Canvas(PixelImage &image, const Rect &clip) { m_painters.emplace_back(image, clip); }

    void fill(const Rect &area, Colour colour) override { m_painters.back().fill(area, colour); }
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override;
    void circle(const Rect &bounds, Colour brush, Colour pen) override { m_painters.back().circle(bounds, brush, pen); }
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override;
    void pushClip(const Rect &area) override { m_painters.push_back(m_painters.back().clippedTo(area)); }
    void popClip() override { m_painters.pop_back(); }

private:
    std::vector<paint::Painter> m_painters;
};

} // namespace platform::null
