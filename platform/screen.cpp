#include "platform/screen.h"

#include "platform/errorbox.h"
#include "platform/graphiccontrol.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {
Screen *firstScreen = nullptr;
}

Screen::Screen(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), drawing(this)
{
    if (!firstScreen)
        firstScreen = this;
    setWindowTitle(QStringLiteral("Korvalen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Sized for the display from the start, so the first show needs no resize.
    if (const QScreen *display = QGuiApplication::primaryScreen())
        setGeometry(display->geometry());
    buffer = QImage(size(), QImage::Format_RGB32);
    buffer.fill(Qt::black);
}

Screen::~Screen()
{
    if (firstScreen == this)
        firstScreen = nullptr;
}

Screen *Screen::mainScreen()
{
    return firstScreen;
}

void Screen::showScreen()
{
    if (isVisible())
        return;
    runGuarded([this] { FormShow(); });
    showFullScreen();
    raise();
    activateWindow();
}

void Screen::closeScreen()
{
    if (this == firstScreen)
        QCoreApplication::exit(0);
    else
        hide();
}

void Screen::invalidate(const QRect &rect)
{
    const QRect area = rect & buffer.rect();
    if (area.isEmpty())
        return;
    render(area);
    // Nearby changes (a ball step moves it two pixels) go out as one rectangle, which the
    // window system takes in one transfer; far-apart ones stay separate.
    const QRect merged = pendingUpdate.united(area);
    const auto size = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    if (!pendingUpdate.isNull() && size(merged) > 2 * (size(pendingUpdate) + size(area))) {
        update(area);
        return;
    }
    pendingUpdate = merged;
    update(pendingUpdate);
}

void Screen::flush(const QRegion &area)
{
    if (isVisible())
        repaint(area & buffer.rect());
}

void Screen::addGraphicControl(GraphicControl *control)
{
    controls.push_back(control);
}

void Screen::removeGraphicControl(GraphicControl *control)
{
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
}

void Screen::render(const QRect &rect)
{
    QPainter painter(&buffer);
    painter.setClipRect(rect);
    painter.fillRect(rect, palette().color(QPalette::Window));
    for (const GraphicControl *control : controls) {
        if (control->isVisible() && control->geometry().intersects(rect))
            control->paint(painter);
    }
}

void Screen::paintEvent(QPaintEvent *event)
{
    pendingUpdate = QRect();
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect, buffer, rect);
}

void Screen::resizeEvent(QResizeEvent *event)
{
    // Keep what is shown; only the newly uncovered area is painted afresh.
    QImage resized(event->size(), QImage::Format_RGB32);
    QRegion fresh(resized.rect());
    if (!buffer.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, buffer);
        fresh -= buffer.rect();
    }
    buffer = resized;
    for (GraphicControl *control : controls) {
        if (control->fillsClientArea())
            control->setFillsClientArea(true);
    }
    for (const QRect &rect : fresh)
        render(rect);
    QWidget::resizeEvent(event);
}

void Screen::showEvent(QShowEvent *event)
{
    render(buffer.rect());
    QWidget::showEvent(event);
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The window is never closed by Qt itself: the screen decides what a close request does.
    event->ignore();
    runGuarded([this] { closeRequested(); });
}

} // namespace platform
