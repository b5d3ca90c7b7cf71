#pragma once

#include <QColor>
#include <QPoint>

class QImage;
class QRect;

namespace platform {

class Screen;

// Direct drawing on a screen, on top of what it shows and visible at once.
// What is drawn here is not part of the screen's contents: the next repaint
// of an area wipes it there.
class DrawingSurface {
public:
    enum class PenStyle { Solid, Dash };

    explicit DrawingSurface(Screen *owner);

    QColor penColor() const { return color; }
    void setPenColor(const QColor &penColor) { color = penColor; }
    PenStyle penStyle() const { return style; }
    void setPenStyle(PenStyle penStyle) { style = penStyle; }
    int penWidth() const { return width; }
    void setPenWidth(int penWidth) { width = penWidth; }
    // Fills the gaps of dashed lines.
    QColor fillColor() const { return fill; }
    void setFillColor(const QColor &fillColor) { fill = fillColor; }

    void moveTo(int x, int y) { penPos = QPoint(x, y); }
    // A line from the pen position to (x, y), last point excluded; the pen ends there.
    void lineTo(int x, int y);
    void setPixel(int x, int y, const QColor &pixelColor);

private:
    Screen *owner;
    QPoint penPos;
    QColor color = Qt::black;
    QColor fill = Qt::black;
    PenStyle style = PenStyle::Solid;
    int width = 1;
};

} // namespace platform
