// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared controls' canvas over a QPainter, and the shared looks drawn with one.

#include "platform/controls/backend.h"
#include "platform/core/looks.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVarLengthArray>

#include <optional>
#include <vector>

class QFont;

namespace platform::qt {

// Draws drawing with painter, its texts in the painter's font.
void paintLook(QPainter &painter, const looks::Drawing &drawing);

// Measures text in font, in 96-dpi pixels.
looks::MeasureText measureIn(const QFont &font);

// A font by its Windows face name, made once for each size and weight.
const QFont &cachedFont(const Font &font);

// A clip asked for is set on the painter only before a drawing that needs it (a text, a scaled
// one): an unscaled fill, picture or circle is cut to the clip instead, so a ball step sets none.
class PainterCanvas final : public controls::Canvas {
public:
    // Paints on device, whose pixels, where given, are an image (the device itself, or the
    // backing store a widget paints into in its paint event). Unscaled RGB32 or premultiplied
    // ARGB32 ones take fills, unscaled opaque pictures and the ball's sprite written straight
    // into them; a painter is begun on the device only for the rest.
    PainterCanvas(QPaintDevice &device, QImage *pixels);
    explicit PainterCanvas(QImage &image);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

    // Columns [from, until) of a row.
    struct Span {
        int from;
        int until;
    };

    void fill(const Rect &area, Colour colour) override;
    void text(const std::string &text, Point topLeft, const Font &font, Colour colour) override;
    void circle(const Rect &bounds, Colour brush, Colour pen) override;
    void picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent) override;
    void pushClip(const Rect &area) override;
    void popClip() override;
    Colour selectionText() override;
    Colour selectionBackground() override;

private:
    // The painter, begun on the image when first wanted.
    QPainter &painter();
    // Sets the clip asked for on the painter, if it is not set already.
    void applyClip();
    // Lifts the painter's clip unless it holds area, for a drawing already cut to the clip.
    void clipHolding(const QRect &area);
    // area cut to the clip asked for (and to the pixels).
    QRect cut(const QRect &area) const;
    // Draws the part of image inside the clip with its top-left at topLeft. Copied without
    // blending when it is RGB32 (as it is when opaque: every pixel's top byte 0xFF) or when rows
    // gives each row's opaque run, all else on the row being fully transparent.
    void cutImage(QPoint topLeft, const QImage &image, const std::vector<Span> *rows, bool opaque);

    QPaintDevice &m_device;
    uchar *m_bits = nullptr; // the pixels written directly
    qsizetype m_stride = 0;
    QImage::Format m_format = QImage::Format_RGB32;
    QRect m_bounds;
    std::optional<QPainter> m_painter;
    bool m_unscaled;
    QVarLengthArray<QRect, 4> m_clips; // as deep as looks nest, without a heap allocation
    std::optional<QRect> m_applied; // the painter's clip; none: clipping off
};

} // namespace platform::qt
