// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt backend's state behind platform::Screen: a frameless window and the surface it
// shows, kept at the display's device pixels.

#include "platform/core/focusrule.h"
#include "platform/screen.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace platform {

class Control;
class GraphicControlImpl;
class ScreenImpl;

class ScreenWidget : public QWidget {
public:
    explicit ScreenWidget(ScreenImpl &owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    ScreenImpl &m_owner;
};

class ScreenImpl {
public:
    explicit ScreenImpl(Screen &screen);
    ~ScreenImpl();

    Screen &screen;
    ScreenWidget *widget() const { return m_window; }
    // The surface for direct drawing, made on first use; until then, and again once the
    // screen is hidden, the controls paint straight into the window, so a screen that is
    // not drawn on directly costs no pixels beyond the window's own.
    QImage &surface()
    {
        if (m_buffer.isNull())
            remakeSurface();
        renderPending();
        return m_buffer;
    }

    // Repaints an area (logical pixels) of the surface from the controls, wiping direct
    // drawing there. The controls are painted when the surface is next drawn on or shown,
    // once for all the areas invalidated meanwhile.
    void invalidate(const QRect &rect);
    // Puts an area of the surface (logical pixels) on the display at once.
    void flush(const QRegion &area);

    void addGraphic(GraphicControlImpl *control) { m_graphics.push_back(control); }
    void removeGraphic(GraphicControlImpl *control);
    void addControl(Control *control) { m_controls.push_back(control); }
    void removeControl(Control *control);
    const std::vector<Control *> &allControls() const { return m_controls; }

    std::vector<Control *> focusOrder;
    FocusMemory focus;
    // The control whose widget is or holds widget, or nullptr.
    Control *controlOf(const QWidget *widget) const;
    bool moveFocus(bool next);
    // Notes the control with the window's focus while the screen is shown.
    void noteFocus();
    // Gives the focus to the remembered control, or the first in the focus order.
    void restoreFocus();
    // The focus is in control (shown or not) while the screen is shown.
    bool holdsFocus(const Control &control) const;
    // hidden, which held the focus, was just hidden: the focus moves on along the order, or
    // leaves every control.
    void controlHidden(const Control &hidden);

    // Called by the window.
    void paint(QPaintEvent *event);
    void resized();
    void aboutToShow();
    void hidden();
    void closeRequested();

private:
    void render(const std::vector<QRect> &areas);
    void paintControls(QPainter &painter, const std::vector<QRect> &areas) const;
    void renderPending();
    void remakeSurface();

    ScreenWidget *m_window;
    QImage m_buffer;
    // Areas to paint from the controls; each is painted with a plain rectangular clip,
    // which the raster engine handles far more cheaply than a region.
    std::vector<QRect> m_pendingRender;
    QRect m_pendingUpdate;
    std::vector<GraphicControlImpl *> m_graphics;
    std::vector<Control *> m_controls;
};

inline ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

} // namespace platform
