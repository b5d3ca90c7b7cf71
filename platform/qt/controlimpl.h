// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt backend's state behind platform::Control.

#include "platform/control.h"
#include "platform/core/looks.h"
#include "platform/qt/convert.h"
#include "platform/types.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

namespace platform {

class ScreenImpl;

class ControlImpl {
public:
    virtual ~ControlImpl() = default;

    virtual Rect geometry() const = 0;
    virtual void setGeometry(const Rect &rect) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setFocus() { }
    virtual bool hasFocus() const { return false; }
    virtual void setAccessibleName(const std::string &) { }
    // The control's widget, or nullptr for graphic controls.
    virtual QWidget *widget() const { return nullptr; }

    Control *control = nullptr;
};

inline ControlImpl &implOf(const Control &control) { return *control.d; }

// A control without a window: the screen paints it into its surface, in creation order.
class GraphicControlImpl : public ControlImpl {
public:
    explicit GraphicControlImpl(ScreenImpl &screen, const Rect &bounds = {});
    ~GraphicControlImpl() override;

    Rect geometry() const override { return m_area.bounds(); }
    void setGeometry(const Rect &rect) override;
    bool isVisible() const override { return m_area.isVisible(); }
    void setVisible(bool visible) override;

    bool fillsClientArea() const { return m_fillsClient; }
    void setFillsClientArea(bool fill);

    virtual void paint(QPainter &painter) const = 0;

protected:
    // Repaints the control's area after a change of its look.
    void invalidate();
    ScreenImpl &m_screen;

private:
    void repaint(const std::vector<Rect> &areas);

    looks::GraphicArea m_area;
    bool m_fillsClient = false;
};

// A control that is a Qt widget, child of the screen's window (or of a group box).
class WidgetControlImpl : public ControlImpl {
public:
    explicit WidgetControlImpl(QWidget *widget) : m_widget(widget) { }
    ~WidgetControlImpl() override { delete m_widget.data(); }

    Rect geometry() const override;
    void setGeometry(const Rect &rect) override { m_widget->setGeometry(toQRect(rect)); }
    bool isVisible() const override { return !m_widget->isHidden(); }
    void setVisible(bool visible) override { m_widget->setVisible(visible); }
    void setFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }
    bool hasFocus() const override;
    void setAccessibleName(const std::string &name) override;
    QWidget *widget() const override { return m_widget.data(); }

protected:
    QPointer<QWidget> m_widget;
};

} // namespace platform
