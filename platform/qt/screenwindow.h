// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen's window under the shared controls: a frameless full-screen widget and the surface
// it shows, kept at the display's device pixels. Its input goes to the shared controls.

#include "platform/controls/backend.h"
#include "platform/screen.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace platform::qt {

class ScreenWindow;

class ScreenWidget final : public QWidget {
public:
    explicit ScreenWidget(ScreenWindow &owner);

    Screen &screen() const;
    // In a paint event, the pixels it paints when they are an image it may write directly;
    // else nullptr.
    QImage *backingPixels() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ScreenWindow &m_owner;
};

class ScreenWindow final : public controls::Window {
public:
    explicit ScreenWindow(Screen &screen);
    ~ScreenWindow() override;

    void show() override;
    void hide() override;
    Rect clientRect() const override;
    bool isActive() const override;
    void repaint(const Rect &area) override;
    void line(Point from, Point to, const paint::Pen &pen) override;
    void pixel(Point at, Colour colour) override;
    void focusMoved(Control *control) override;
    void stateChanged(Control &control) override;
    void controlGone(const Control &control) override;

    Screen &screen;
    ScreenWidget *widget() const { return m_window; }
    // The surface for direct drawing, made on first use; until then, and again once the
    // screen is hidden, the controls paint straight into the window, so a screen that is
    // not drawn on directly costs no pixels beyond the window's own.
    QImage &surface();

    // Called by the widget.
    void paint(QPaintEvent *event);
    void resized();
    void aboutToShow();
    // Before and after the window handles Qt's update request.
    void updateRequested();
    void updateHandled();

private:
    // Puts an area of the surface (logical pixels) on the display at once.
    void flush(const QRegion &area);
    void render(const std::vector<QRect> &areas);
    void paintControls(controls::Canvas &canvas, const std::vector<QRect> &areas) const;
    void renderPending();
    void remakeSurface();

    ScreenWidget *m_window;
    QImage m_buffer;
    // Areas to paint from the controls; each is painted with a plain rectangular clip,
    // which the raster engine handles far more cheaply than a region.
    std::vector<QRect> m_pendingRender;
    QRect m_pendingUpdate;
    QRect m_toldUpdate; // the part of m_pendingUpdate Qt was asked to update
};

// The screen's window widget.
QWidget *screenWidget(const Screen &screen);

} // namespace platform::qt
