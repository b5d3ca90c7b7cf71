// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Radio buttons and check boxes drawn as the shared looks describe them, in the Look's colours
// from the widget's palette (Window and WindowText), never a style.

#include "platform/qt/controlimpl.h"

#include <QCheckBox>
#include <QRadioButton>

namespace platform {

void paintCheckable(QAbstractButton &button, bool round);

// The button behind a radio button or check box.
inline QAbstractButton *checkable(const Control &control)
{
    return static_cast<QAbstractButton *>(implOf(control).widget());
}

class LookRadioButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent *) override { paintCheckable(*this, true); }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

class LookCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *) override { paintCheckable(*this, false); }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace platform
