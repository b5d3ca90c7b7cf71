// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/bell.h"
#include "platform/core/spinmodel.h"
#include "platform/spinfield.h"

#include <QWidget>

#include <cstdint>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QPainter;
class QTimer;

namespace platform {

class SpinArrow;

// The Qt widget behind platform::SpinField: a text field for a whole number with two small
// arrow buttons at its right.
//
// There is no range and the step is 1. The text is free: pasting puts any text
// in, while typing is limited to digits, signs and the decimal separator (other
// characters beep). Stepping reads the text with strToIntDef(text, 0), stops at
// the ends of the 32-bit range and selects the new number.
//
// Holding an arrow repeats its step, first repeatDelayMs after the press and then
// every repeatIntervalMs, each measured from the press and never early, while the
// pointer stays on the arrow; the release over the arrow adds one more step.
//
// Colours come from the palette roles Base and Text, so the editor and the
// arrows follow setPalette() and setFont() on the field.
class SpinFieldWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int repeatDelayMs = SpinField::repeatDelayMs;
    static constexpr int repeatIntervalMs = SpinField::repeatIntervalMs;
    static constexpr int arrowWidth = SpinField::arrowWidth;

    // Refused keys ring bell (the system's when nullptr); the repeats are timed by clock.
    explicit SpinFieldWidget(QWidget *parent = nullptr, Bell *bell = nullptr, const Clock &clock = steadyClock());

    QString text() const;
    void setText(const QString &text);
    int32_t value() const;

    // Adds delta to value(), clamped to the int32 range, and selects the result.
    void stepBy(int delta);

    QLineEdit *editor() const;
    QWidget *upButton() const;
    QWidget *downButton() const;

    // Paints the field's look: the frame, the lines, the editor's background and the arrows
    // (each arrow paints its part with this).
    void paintLook(QPainter &painter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool editorKeyPress(QKeyEvent *event);
    void editorFocusIn(const QFocusEvent *event);
    bool arrowEvent(SpinArrow *arrow, QEvent *event);
    void pressArrow(SpinArrow *arrow);
    void releaseArrow(bool overArrow);
    void repeatStep();
    void scheduleRepeat();
    void cancelPress();
    void layoutChildren();

    QLineEdit *m_editor;
    SpinArrow *m_up;
    SpinArrow *m_down;
    QTimer *m_repeatTimer;
    SpinArrow *m_pressed = nullptr;
    SystemBell m_systemBell;
    Bell &m_bell;
    spin::Repeat m_repeat;
};

} // namespace platform
