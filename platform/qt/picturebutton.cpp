// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picturebutton.h"

#include "platform/core/pictures.h"
#include "platform/qt/accessible.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/picturebuttonwidget.h"
#include "platform/qt/screenimpl.h"

#include "platform/errorbox.h"

#include <QPainter>

namespace platform {

namespace {

// Turns a built-in picture into a fixed-size push button on a screen. The picture's pixels are
// wrapped, one colour is made clear, and the result is kept as the widget's face, which painting
// puts under a frame chosen by hover and press. A click, from the user or from code, ends in one
// stored action run through runGuarded.
QImage withTransparentCorner(const QImage &picture)
{
    QImage face = picture.convertToFormat(QImage::Format_ARGB32);
    if (face.isNull())
        return face;
    // The bottom-left pixel picks the clear colour: if it is 0xFFFF00FF, every pixel of exactly
    // that value becomes clear, inside the picture too, while a near shade stays.
    const QRgb transparent = face.pixel(0, face.height() - 1);
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return face;
}

} // namespace

PictureButtonWidget::PictureButtonWidget(QWidget *parent, const QImage &picture, const QString &name, QPoint topLeft)
    : QAbstractButton(parent)
    , m_face(withTransparentCorner(picture))
{
    // Clicking the button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    applyDescription(*this, accessible::pictureButton(fromQString(name), true));
    setGeometry(QRect(topLeft, sizeHint()));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action)
            runGuarded(action);
    });
}

QSize PictureButtonWidget::sizeHint() const { return QSize(PictureButton::buttonWidth, PictureButton::buttonHeight); }

void PictureButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool down = isDown();
    // Pressed implies hovered, so the look functions never get down without over.
    const bool over = down || underMouse();
    const looks::Size size{width(), height()};
    painter.drawImage(toQPoint(looks::pictureButtonFace(size, {m_face.width(), m_face.height()}, over, down)), m_face);
    paintLook(painter, looks::pictureButtonFrame(size, over, down));
}

void PictureButtonWidget::enterEvent(QEnterEvent *event)
{
    // The look is read from underMouse() only when painting, so crossing the edge must ask for a
    // repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButtonWidget::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

namespace {

// Copies nothing: the pixels must outlive this image. The button's face does not depend on them,
// as the ARGB32 conversion makes its own copy.
QImage toQImage(const PixelImage &pixels)
{
    return QImage(reinterpret_cast<const uchar *>(pixels.pixels.data()), pixels.width, pixels.height,
                  QImage::Format_RGB32);
}

PictureButtonWidget *button(const PictureButton &control)
{
    return static_cast<PictureButtonWidget *>(implOf(control).widget());
}

} // namespace

PictureButton::PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft)
    : Control(owner,
              std::make_unique<WidgetControlImpl>(new PictureButtonWidget(
                  implOf(owner).widget(), toQImage(builtInPicture(faceName)), toQString(word), toQPoint(topLeft))))
{
}

PictureButton::~PictureButton() = default;

void PictureButton::setAction(std::function<void()> action) { button(*this)->action = std::move(action); }

// Emits clicked as a mouse click does; a disabled button ignores it.
void PictureButton::click() { button(*this)->click(); }

} // namespace platform
