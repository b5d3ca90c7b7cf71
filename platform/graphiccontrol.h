#pragma once

#include <QRect>

class QPainter;

namespace platform {

class Screen;

// A control without a window of its own: the screen paints it into its surface,
// in the order the controls were created (later ones on top).
class GraphicControl {
public:
    explicit GraphicControl(Screen *owner);
    virtual ~GraphicControl();
    GraphicControl(const GraphicControl &) = delete;
    GraphicControl &operator=(const GraphicControl &) = delete;

    QRect geometry() const { return bounds; }
    int left() const { return bounds.left(); }
    int top() const { return bounds.top(); }
    int width() const { return bounds.width(); }
    int height() const { return bounds.height(); }
    void setGeometry(const QRect &rect);
    void setLeft(int left) { setGeometry(QRect(left, bounds.top(), bounds.width(), bounds.height())); }
    void setTop(int top) { setGeometry(QRect(bounds.left(), top, bounds.width(), bounds.height())); }
    void setWidth(int width) { setGeometry(QRect(bounds.topLeft(), QSize(width, bounds.height()))); }
    void setHeight(int height) { setGeometry(QRect(bounds.topLeft(), QSize(bounds.width(), height))); }

    bool isVisible() const { return visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Follows the screen's client area, as a control aligned to it.
    bool fillsClientArea() const { return fillsClient; }
    void setFillsClientArea(bool fill);

    virtual void paint(QPainter &painter) const = 0;

protected:
    // Repaints the control's area after a change of its look.
    void invalidate();
    Screen *screen() const { return owner; }

private:
    Screen *owner;
    QRect bounds;
    bool visible = true;
    bool fillsClient = false;
};

} // namespace platform
