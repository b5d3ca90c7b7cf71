// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/lookpainter.h"

#include "platform/core/pictures.h"
#include "platform/error.h"
#include "platform/qt/convert.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPainter>

#include <algorithm>
#include <map>
#include <tuple>

namespace platform::qt {

void paintLook(QPainter &painter, const looks::Drawing &drawing)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const looks::Step &step : drawing) {
        const QRect area = toQRect(step.area);
        if (step.kind == looks::Step::Kind::Fill) {
            painter.fillRect(area, toQColor(step.colour));
        } else {
            painter.setPen(toQColor(step.colour));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toQString(step.text));
        }
    }
}

looks::MeasureText measureIn(const QFont &font)
{
    return [metrics = QFontMetrics(font)](const std::string &text) {
        return looks::Size{metrics.horizontalAdvance(toQString(text)), metrics.height()};
    };
}

const QFont &cachedFont(const Font &font)
{
    static std::map<std::tuple<std::string, int, bool>, QFont> fonts;
    const auto key = std::tuple(font.face, font.pixelHeight, font.bold);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, toQFont(font)).first;
    return found->second;
}

namespace {

// Shares the table's pixels, which live for the program's life.
QImage wrap(const PixelImage &pixels)
{
    return QImage(reinterpret_cast<const uchar *>(pixels.pixels.data()), pixels.width, pixels.height,
                  QImage::Format_RGB32);
}

QImage withTransparentCorner(const QImage &picture)
{
    QImage face = picture.convertToFormat(QImage::Format_ARGB32);
    if (face.isNull())
        return face;
    const QRgb transparent = face.pixel(0, face.height() - 1);
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return face;
}

// A built-in picture as Qt's image, decoded when first painted; a picture button's face with
// its corner's colour left out, made once.
const QImage *pictureImage(const std::string &name, bool transparent)
{
    static std::map<std::pair<std::string, bool>, QImage> images;
    const auto key = std::pair(name, transparent);
    if (const auto found = images.find(key); found != images.end())
        return &found->second;
    try {
        const QImage image = wrap(builtInPicture(name));
        return &images.emplace(key, transparent ? withTransparentCorner(image) : image).first->second;
    } catch (const Error &) {
        return nullptr; // its header was sound but its data not: nothing to show
    }
}

// The circle of a ball step, drawn once and copied while its size and colours stay: the raster
// engine's ellipse costs more than the rest of a ball step together. It has no partly covered
// pixels, so the copy is exact.
struct Sprite {
    QImage image;
    Colour brush;
    Colour pen;
};

void drawCircle(QPainter &painter, const QRect &circle, Colour brush, Colour pen)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(pen), 1));
    painter.setBrush(toQColor(brush));
    painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
}

} // namespace

PainterCanvas::PainterCanvas(QPainter &painter)
    : m_painter(painter)
    , m_unscaled(painter.device()->devicePixelRatio() == 1 && painter.transform().isIdentity())
{
}

PainterCanvas::~PainterCanvas()
{
    if (m_applied)
        m_painter.setClipping(false);
}

void PainterCanvas::applyClip()
{
    const std::optional<QRect> wanted = m_clips.empty() ? std::nullopt : std::optional(m_clips.back());
    if (wanted == m_applied)
        return;
    if (wanted)
        m_painter.setClipRect(*wanted);
    else
        m_painter.setClipping(false);
    m_applied = wanted;
}

void PainterCanvas::clipHolding(const QRect &area)
{
    if (m_applied && !m_applied->contains(area)) {
        m_painter.setClipping(false);
        m_applied.reset();
    }
}

QRect PainterCanvas::cut(const QRect &area) const { return m_clips.empty() ? area : area & m_clips.back(); }

void PainterCanvas::cutImage(QPoint topLeft, const QImage &image)
{
    const QRect shown = cut(QRect(topLeft, image.size()));
    if (shown.isEmpty())
        return;
    clipHolding(shown);
    m_painter.drawImage(shown.topLeft(), image, shown.translated(-topLeft));
}

void PainterCanvas::fill(const Rect &area, Colour colour)
{
    if (!m_unscaled) {
        applyClip();
        m_painter.fillRect(toQRect(area), toQColor(colour));
        return;
    }
    const QRect shown = cut(toQRect(area));
    if (shown.isEmpty())
        return;
    clipHolding(shown);
    m_painter.fillRect(shown, toQColor(colour));
}

void PainterCanvas::text(const std::string &text, Point topLeft, const Font &font, Colour colour)
{
    applyClip();
    const QFont &qtFont = cachedFont(font);
    m_painter.setFont(qtFont);
    m_painter.setPen(toQColor(colour));
    const QFontMetrics metrics(qtFont);
    const QString shown = toQString(text);
    m_painter.drawText(QRect(topLeft.x, topLeft.y, metrics.horizontalAdvance(shown) + 1, metrics.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void PainterCanvas::circle(const Rect &bounds, Colour brush, Colour pen)
{
    // The circle is centred in the bounds, as wide as their shorter side.
    const int side = std::min(bounds.width, bounds.height);
    if (side <= 0)
        return;
    const QRect circle(bounds.left + (bounds.width - side) / 2, bounds.top + (bounds.height - side) / 2, side, side);
    // Scaled surfaces draw it directly.
    if (!m_unscaled) {
        applyClip();
        drawCircle(m_painter, circle, brush, pen);
        return;
    }
    static Sprite sprite;
    if (sprite.image.width() != side || sprite.brush != brush || sprite.pen != pen) {
        sprite.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        QPainter spritePainter(&sprite.image);
        drawCircle(spritePainter, QRect(0, 0, side, side), brush, pen);
        sprite.brush = brush;
        sprite.pen = pen;
    }
    cutImage(circle.topLeft(), sprite.image);
}

void PainterCanvas::picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent)
{
    const QImage *image = pictureImage(name, transparent);
    if (!image)
        return;
    if (stretched) {
        applyClip();
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter.drawImage(toQRect(bounds), *image);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        return;
    }
    pushClip(bounds);
    if (m_unscaled) {
        cutImage(QPoint(bounds.left, bounds.top), *image);
    } else {
        applyClip();
        m_painter.drawImage(QPoint(bounds.left, bounds.top), *image);
    }
    popClip();
}

// The selection in the application palette's colours, as Qt's own edits show it.
Colour PainterCanvas::selectionText()
{
    return fromQColor(QGuiApplication::palette().color(QPalette::HighlightedText));
}

Colour PainterCanvas::selectionBackground()
{
    return fromQColor(QGuiApplication::palette().color(QPalette::Highlight));
}

void PainterCanvas::pushClip(const Rect &area) { m_clips.push_back(cut(toQRect(area))); }

void PainterCanvas::popClip() { m_clips.pop_back(); }

} // namespace platform::qt
