#pragma once

#include <QAbstractButton>
#include <QImage>

#include <functional>

namespace platform {

// A flat button whose face is a picture; the face's bottom-left colour is transparent.
// A thin raised frame shows while the pointer is over it, a sunken one while it is held
// down (the face then moves one pixel right and down). Only the left mouse button works it,
// its action runs on release over it, and it never takes the keyboard focus.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize buttonSize{196, 24};

    // name is the word on the face, told to screen readers.
    PictureButton(QWidget *parent, const QImage &face, const QString &name, QPoint topLeft);

    // The action runs through the error guard.
    void setAction(std::function<void()> action);

    QSize sizeHint() const override { return buttonSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage face;
    std::function<void()> action;
};

} // namespace platform
