// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QImage>

#include <functional>

namespace platform {

// The Qt widget behind platform::PictureButton.
class PictureButtonWidget : public QAbstractButton {
    Q_OBJECT

public:
    PictureButtonWidget(QWidget *parent, const QImage &face, const QString &name, QPoint topLeft);

    std::function<void()> action;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_face;
};

} // namespace platform
