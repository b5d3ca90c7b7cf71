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

// Carries out the shared look descriptions with Qt: paintLook draws a list of fills and texts, and
// measureIn supplies the text sizes such a list can be built from. Steps run in list order, so a
// later one covers an earlier one. The caller's painter keeps the last pen and the antialiasing
// setting.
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
    // The metrics are captured by value, so the returned function stays usable after the font is
    // gone.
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

// A built-in picture as Qt's image, and whether all its pixels are opaque, so it may be copied
// as it is into any opaque format.
struct Picture {
    QImage image;
    bool opaque = false;
};

bool allOpaque(const QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) == 0xFF; }))
            return false;
    }
    return true;
}

// Decoded when first painted; a picture button's face with its corner's colour left out, made
// once.
const Picture *pictureImage(const std::string &name, bool transparent)
{
    static std::map<std::string, Picture, std::less<>> pictures[2];
    auto &made = pictures[transparent ? 1 : 0];
    if (const auto found = made.find(name); found != made.end())
        return &found->second;
    try {
        const QImage image = wrap(builtInPicture(name));
        Picture picture{transparent ? withTransparentCorner(image) : image};
        picture.opaque = allOpaque(picture.image);
        return &made.emplace(name, std::move(picture)).first->second;
    } catch (const Error &) {
        return nullptr; // its header was sound but its data not: nothing to show
    }
}

// The circle of a ball step, drawn once and copied while its size and colours stay: the raster
// engine's ellipse costs more than the rest of a ball step together. Drawn without
// antialiasing, it has no partly covered pixels, so the copy is exact.
struct Sprite {
    QImage image;
    Colour brush;
    Colour pen;
    std::vector<PainterCanvas::Span> rows;
};

void drawCircle(QPainter &painter, const QRect &circle, Colour brush, Colour pen)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(pen), 1));
    painter.setBrush(toQColor(brush));
    painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
}

// Each row's opaque pixels, when they stand in one run and all others are fully transparent;
// else nothing.
std::vector<PainterCanvas::Span> opaqueRuns(const QImage &image)
{
    std::vector<PainterCanvas::Span> rows;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        PainterCanvas::Span run{0, 0};
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            if (alpha != 0xFF || (run.until > run.from && run.until != x))
                return {};
            if (run.until == run.from)
                run.from = x;
            run.until = x + 1;
        }
        rows.push_back(run);
    }
    return rows;
}

} // namespace

PainterCanvas::PainterCanvas(QPaintDevice &device, QImage *pixels)
    : m_device(device)
    , m_unscaled(device.devicePixelRatio() == 1)
{
    // Written only while no other image shares them, or the writes would detach a copy. Opaque
    // pixels are the same in both formats.
    const bool opaqueFormat
        = pixels
          && (pixels->format() == QImage::Format_RGB32 || pixels->format() == QImage::Format_ARGB32_Premultiplied);
    if (m_unscaled && opaqueFormat && pixels->devicePixelRatio() == 1 && pixels->isDetached()) {
        m_format = pixels->format();
        m_bounds = pixels->rect();
        m_stride = pixels->bytesPerLine();
        m_bits = pixels->bits();
        return;
    }
    // A painter of a grab may be transformed: anything but the identity counts as scaled.
    m_painter.emplace(&m_device);
    m_unscaled = m_unscaled && m_painter->transform().isIdentity();
}

PainterCanvas::PainterCanvas(QImage &image) : PainterCanvas(image, &image) { }

PainterCanvas::~PainterCanvas() = default;

QPainter &PainterCanvas::painter()
{
    if (!m_painter)
        m_painter.emplace(&m_device);
    return *m_painter;
}

void PainterCanvas::applyClip()
{
    const std::optional<QRect> wanted = m_clips.empty() ? std::nullopt : std::optional(m_clips.back());
    if (wanted == m_applied)
        return;
    if (wanted)
        painter().setClipRect(*wanted);
    else
        painter().setClipping(false);
    m_applied = wanted;
}

void PainterCanvas::clipHolding(const QRect &area)
{
    if (m_applied && !m_applied->contains(area)) {
        painter().setClipping(false);
        m_applied.reset();
    }
}

QRect PainterCanvas::cut(const QRect &area) const
{
    const QRect shown = m_clips.empty() ? area : area & m_clips.back();
    return m_bits ? shown & m_bounds : shown;
}

void PainterCanvas::cutImage(QPoint topLeft, const QImage &image, const std::vector<Span> *rows, bool opaque)
{
    const QRect shown = cut(QRect(topLeft, image.size()));
    if (shown.isEmpty())
        return;
    const QRect source = shown.translated(-topLeft);
    if (m_bits && (image.format() == QImage::Format_RGB32 || rows)) {
        const uchar *const bits = image.constBits();
        const qsizetype stride = image.bytesPerLine();
        for (int y = 0; y < shown.height(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(bits + (source.top() + y) * stride);
            auto *to = reinterpret_cast<QRgb *>(m_bits + (shown.top() + y) * m_stride) + (shown.left() - source.left());
            int left = source.left();
            int right = source.right() + 1;
            if (rows) {
                left = std::max(left, (*rows)[size_t(source.top() + y)].from);
                right = std::min(right, (*rows)[size_t(source.top() + y)].until);
            }
            if (left >= right)
                continue;
            if (rows || opaque || m_format == QImage::Format_RGB32)
                std::copy(from + left, from + right, to + left);
            else // an RGB32 picture is opaque whatever its pixels' top byte
                std::transform(from + left, from + right, to + left, [](QRgb p) { return p | 0xFF000000u; });
        }
        return;
    }
    clipHolding(shown);
    painter().drawImage(shown.topLeft(), image, source);
}

void PainterCanvas::fill(const Rect &area, Colour colour)
{
    if (!m_unscaled) {
        applyClip();
        painter().fillRect(toQRect(area), toQColor(colour));
        return;
    }
    const QRect shown = cut(toQRect(area));
    if (shown.isEmpty())
        return;
    if (m_bits) {
        // The area's pixels as an image of their own, for the image's fast fill.
        QImage(m_bits + shown.top() * m_stride + qsizetype(shown.left()) * 4, shown.width(), shown.height(), m_stride,
               m_format)
            .fill(qRgb(colour.r, colour.g, colour.b));
        return;
    }
    clipHolding(shown);
    painter().fillRect(shown, toQColor(colour));
}

void PainterCanvas::text(const std::string &text, Point topLeft, const Font &font, Colour colour)
{
    applyClip();
    QPainter &painter = this->painter();
    const QFont &qtFont = cachedFont(font);
    painter.setFont(qtFont);
    painter.setPen(toQColor(colour));
    const QFontMetrics metrics(qtFont);
    const QString shown = toQString(text);
    painter.drawText(QRect(topLeft.x, topLeft.y, metrics.horizontalAdvance(shown) + 1, metrics.height()),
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
        drawCircle(painter(), circle, brush, pen);
        return;
    }
    static Sprite sprite;
    if (sprite.image.width() != side || sprite.brush != brush || sprite.pen != pen) {
        sprite.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        QPainter spritePainter(&sprite.image);
        drawCircle(spritePainter, QRect(0, 0, side, side), brush, pen);
        spritePainter.end();
        sprite.brush = brush;
        sprite.pen = pen;
        sprite.rows = opaqueRuns(sprite.image);
    }
    cutImage(circle.topLeft(), sprite.image, sprite.rows.empty() ? nullptr : &sprite.rows, false);
}

void PainterCanvas::picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent)
{
    const Picture *shown = pictureImage(name, transparent);
    if (!shown)
        return;
    const QImage *image = &shown->image;
    if (stretched) {
        applyClip();
        QPainter &painter = this->painter();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(toQRect(bounds), *image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        return;
    }
    pushClip(bounds);
    if (m_unscaled) {
        cutImage(QPoint(bounds.left, bounds.top), *image, nullptr, shown->opaque);
    } else {
        applyClip();
        painter().drawImage(QPoint(bounds.left, bounds.top), *image);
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
