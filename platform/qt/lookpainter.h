// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared controls' canvas over a QPainter, and the shared looks drawn with one.

#include "platform/controls/backend.h"
#include "platform/core/looks.h"

#include <QImage>
#include <QRect>

#include <vector>

class QFont;
class QPainter;

namespace platform::qt {

// Draws drawing with painter, its texts in the painter's font.
void paintLook(QPainter &painter, const looks::Drawing &drawing);

// Measures text in font, in 96-dpi pixels.
looks::MeasureText measureIn(const QFont &font);

// A font by its Windows face name, made once for each size and weight.
const QFont &cachedFont(const Font &font);

class PainterCanvas final : public controls::Canvas {
public:
    explicit PainterCanvas(QPainter &painter);

    void fill(const Rect &area, Colour colour) override;
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override;
    void circle(const Rect &bounds, Colour brush, Colour pen) override;
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override;
    void pushClip(const Rect &area) override;
    void popClip() override;
    Colour selectionText() override;
    Colour selectionBackground() override;

private:
    QPainter &m_painter;
    std::vector<QRect> m_clips;
};

} // namespace platform::qt
