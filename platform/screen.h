#pragma once

#include "platform/drawingsurface.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace platform {

class GraphicControl;

// A top-level screen: borderless, covering the whole display, black.
// It keeps what it shows in a surface of its own: changing a control repaints only
// that control's old and new areas, and showing the screen repaints it whole.
class Screen : public QWidget {
    Q_OBJECT

public:
    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    // The main screen is the first one created; closing it ends the program.
    static Screen *mainScreen();

    // Runs the show notification (errors go to the error box), then shows the screen.
    void showScreen();
    // Hides the screen, or, for the main screen, asks the program to end once the running action returns.
    void closeScreen();

    DrawingSurface &canvas() { return drawing; }
    QImage &surface() { return buffer; }

    // Repaints an area of the surface from the controls, wiping direct drawing there.
    void invalidate(const QRect &rect);
    // Puts an area of the surface on the display at once.
    void flush(const QRegion &area);

    void addGraphicControl(GraphicControl *control);
    void removeGraphicControl(GraphicControl *control);

protected:
    // Runs every time the screen goes from hidden to visible, before it appears.
    virtual void FormShow() {}
    // The window system's close request (Alt+F4); by default the screen's own close.
    virtual void closeRequested() { closeScreen(); }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void render(const QRect &rect);

    QImage buffer;
    QRect pendingUpdate;
    DrawingSurface drawing;
    std::vector<GraphicControl *> controls;
};

} // namespace platform
