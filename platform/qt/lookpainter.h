// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared controls' canvas over a QPainter, and the shared looks drawn with one.

#include "platform/controls/backend.h"
#include "platform/core/looks.h"

#include <QImage>
#include <QRect>

#include <optional>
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

// The painter is to start without a clip of its own. A clip asked for is set on the painter only
// before a drawing that needs it (a text, a scaled one): an unscaled fill, picture or circle is
// cut to the clip instead, so a ball step sets none.
class PainterCanvas final : public controls::Canvas {
public:
    explicit PainterCanvas(QPainter &painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

    void fill(const Rect &area, Colour colour) override;
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override;
    void circle(const Rect &bounds, Colour brush, Colour pen) override;
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override;
    void pushClip(const Rect &area) override;
    void popClip() override;
    Colour selectionText() override;
    Colour selectionBackground() override;

private:
    // Sets the clip asked for on the painter, if it is not set already.
    void applyClip();
    // Lifts the painter's clip unless it holds area, for a drawing already cut to the clip.
    void clipHolding(const QRect &area);
    // area cut to the clip asked for.
    QRect cut(const QRect &area) const;
    // Draws the part of image inside the clip with its top-left at topLeft.
    void cutImage(QPoint topLeft, const QImage &image);

    QPainter &m_painter;
    const bool m_unscaled;
    std::vector<QRect> m_clips;
    std::optional<QRect> m_applied; // the painter's clip; none: clipping off
};

} // namespace platform::qt
