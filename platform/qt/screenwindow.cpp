// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/screenwindow.h"

#include "platform/controls/input.h"
#include "platform/controls/controlimpl.h"
#include "platform/controls/screenimpl.h"
#include "platform/qt/accessible.h"
#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"

#include <QBackingStore>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace platform::qt {

namespace {

// A full-screen surface is the most fresh memory the program touches at once, and the
// kernel faults it in a page at a time: 9 ms for 1024x768 in a virtual machine. Asked
// for in huge pages where the kernel offers them, it takes one fault per 2 MB. The mapping
// starts on a huge page and ends with the pixels, so a part of a huge page left over at the
// end is faulted in small pages instead of costing a whole huge page of memory.
QImage surfaceImage(const QSize &size)
{
#ifdef MADV_HUGEPAGE
    constexpr size_t hugePage = size_t(2) << 20;
    constexpr size_t smallPage = 4096;
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(std::max(size.height(), 0));
    const size_t length = (bytes + smallPage - 1) / smallPage * smallPage;
    void *reserved = length > 0
                         ? mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                         : MAP_FAILED;
    if (reserved != MAP_FAILED) {
        const auto start = reinterpret_cast<uintptr_t>(reserved);
        const uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
        if (aligned > start)
            munmap(reserved, aligned - start);
        if (const uintptr_t tail = start + length + hugePage - (aligned + length))
            munmap(reinterpret_cast<void *>(aligned + length), tail);
        auto *memory = reinterpret_cast<uchar *>(aligned);
        madvise(memory, length, MADV_HUGEPAGE);
        struct Mapping {
            void *start;
            size_t length;
        };
        return QImage(
            memory, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
            [](void *info) {
                const auto *mapping = static_cast<Mapping *>(info);
                munmap(mapping->start, mapping->length);
                delete mapping;
            },
            new Mapping{memory, length});
    }
#endif
    return QImage(size, QImage::Format_RGB32);
}

std::optional<controls::Key> keyOf(const QKeyEvent &event)
{
    using controls::Key;
    if (event.matches(QKeySequence::SelectAll))
        return Key::SelectAll;
    switch (event.key()) {
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

Point pointOf(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    return Point{at.x(), at.y()};
}

} // namespace

QWidget *screenWidget(const Screen &screen) { return static_cast<ScreenWindow &>(*implOf(screen).window).widget(); }

// --- ScreenWindow ---

ScreenWindow::ScreenWindow(Screen &screen) : screen(screen), m_window((installScreenFactory(), new ScreenWidget(*this)))
{
}

ScreenWindow::~ScreenWindow() { delete m_window; }

void ScreenWindow::show()
{
    m_window->showFullScreen();
    tellShownWithWindow(screen, true);
    m_window->raise();
    m_window->activateWindow();
}

void ScreenWindow::hide()
{
    m_window->hide();
    tellShownWithWindow(screen, false);
    // A screen is painted whole from its controls when next shown, so a hidden one needs
    // no pixels; its surface is made again on the next direct drawing.
    m_buffer = QImage();
    m_pendingRender.clear();
}

Rect ScreenWindow::clientRect() const { return Rect{0, 0, m_window->width(), m_window->height()}; }

bool ScreenWindow::isActive() const { return m_window->isActiveWindow(); }

QImage &ScreenWindow::surface()
{
    if (m_buffer.isNull())
        remakeSurface();
    renderPending();
    return m_buffer;
}

void ScreenWindow::repaint(const Rect &rect)
{
    const QRect area = toQRect(rect) & m_window->rect();
    if (area.isEmpty())
        return;
    if (!m_buffer.isNull()) {
        // Painting an area twice gives what painting it once does, so contained ones go.
        if (std::none_of(m_pendingRender.begin(), m_pendingRender.end(),
                         [&](const QRect &pending) { return pending.contains(area); })) {
            std::erase_if(m_pendingRender, [&](const QRect &pending) { return area.contains(pending); });
            m_pendingRender.push_back(area);
        }
    }
    // Nearby changes (a ball step moves it two pixels) go out as one rectangle, which the
    // window system takes in one transfer; far-apart ones stay separate.
    const QRect merged = m_pendingUpdate.united(area);
    const auto size = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    if (!m_pendingUpdate.isNull() && size(merged) > 2 * (size(m_pendingUpdate) + size(area))) {
        m_window->update(area);
        return;
    }
    m_pendingUpdate = merged;
    // The first change since the last paint asks Qt for one; the ones after it are added as Qt
    // handles that request, so a ball step asks once, not for each of its four areas.
    if (m_toldUpdate.isNull()) {
        m_toldUpdate = merged;
        m_window->update(merged);
    }
}

void ScreenWindow::updateRequested()
{
    if (m_pendingUpdate != m_toldUpdate)
        m_window->update(m_pendingUpdate);
    m_toldUpdate = m_pendingUpdate;
}

void ScreenWindow::updateHandled()
{
    // Qt did not paint (the window not exposed): the next change asks again.
    m_toldUpdate = QRect();
}

void ScreenWindow::line(Point from, Point to, const paint::Pen &pen)
{
    QImage &image = surface();
    // QPainter's aliased lines round their pixels by direction (one drawn to the left starts a
    // pixel left of its first point), so the line is the shared painter's.
    const QRect whole = image.rect();
    paint::scaledLine(from, to, pen, image.devicePixelRatio(), [&](const Rect &square, Colour colour) {
        const QRect area = QRect(square.left, square.top, square.width, square.height) & whole;
        const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
        for (int row = area.top(); row <= area.bottom(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            std::fill(line + area.left(), line + area.right() + 1, rgb);
        }
    });
    // A long slanted line is flushed as small squares along it, not as its bounding box.
    const int margin = pen.width + 1;
    const QPoint start(from.x, from.y);
    const QPoint delta = QPoint(to.x, to.y) - start;
    const int pieces = std::max(1, std::max(std::abs(delta.x()), std::abs(delta.y())) / 16);
    QRegion area;
    for (int i = 0; i < pieces; ++i) {
        const QPoint begin = start + delta * i / pieces;
        const QPoint until = start + delta * (i + 1) / pieces;
        area += QRect(begin, until).normalized().adjusted(-margin, -margin, margin, margin);
    }
    flush(area);
}

void ScreenWindow::pixel(Point at, Colour colour)
{
    QImage &image = surface();
    // One 96-dpi pixel: a square of device pixels at higher scales.
    const qreal ratio = image.devicePixelRatio();
    const int left = int(std::floor(at.x * ratio));
    const int top = int(std::floor(at.y * ratio));
    const int right = std::min(image.width(), int(std::floor((at.x + 1) * ratio)));
    const int bottom = std::min(image.height(), int(std::floor((at.y + 1) * ratio)));
    if (at.x < 0 || at.y < 0 || left >= right || top >= bottom)
        return;
    const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
    for (int row = top; row < bottom; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        std::fill(line + left, line + right, rgb);
    }
    m_window->update(QRect(at.x, at.y, 1, 1));
}

void ScreenWindow::focusMoved(Control *control)
{
    // A drawn control takes the keys through the window; a native edit holds Qt's focus itself.
    if ((!control || !implOf(*control).native) && m_window->focusWidget() != m_window)
        m_window->setFocus(Qt::OtherFocusReason);
    tellFocusMoved(control);
}

void ScreenWindow::stateChanged(Control &control) { tellStateChanged(control); }

void ScreenWindow::controlGone(const Control &control) { forgetAccessible(control); }

void ScreenWindow::flush(const QRegion &area)
{
    if (m_window->isVisible())
        m_window->repaint(area & m_window->rect());
}

void ScreenWindow::remakeSurface()
{
    // The surface is kept at device pixels and painted in 96-dpi coordinates, so the
    // controls and direct drawing are sharp at any scale.
    const qreal ratio = m_window->devicePixelRatioF();
    QImage resized = surfaceImage(m_window->size() * ratio);
    resized.setDevicePixelRatio(ratio);
    QRegion fresh(QRect(QPoint(0, 0), m_window->size()));
    if (!m_buffer.isNull() && m_buffer.devicePixelRatio() == ratio) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_buffer);
        fresh -= QRect(QPoint(0, 0), m_buffer.deviceIndependentSize().toSize());
    } else {
        resized.fill(Qt::black);
    }
    // Moved, not copied: a copy still shared with the local would be detached, a
    // second full-screen allocation, by the first painter on it.
    m_buffer = std::move(resized);
    render(std::vector<QRect>(fresh.begin(), fresh.end()));
}

void ScreenWindow::render(const std::vector<QRect> &areas)
{
    if (m_buffer.isNull() || areas.empty())
        return; // painted whole when it is made
    PainterCanvas canvas(m_buffer);
    paintControls(canvas, areas);
}

void ScreenWindow::paintControls(controls::Canvas &canvas, const std::vector<QRect> &areas) const
{
    for (const QRect &rect : areas)
        controls::paintArea(screen, canvas, fromQRect(rect));
}

void ScreenWindow::renderPending()
{
    if (m_pendingRender.empty())
        return;
    render(std::exchange(m_pendingRender, {}));
}

void ScreenWindow::paint(QPaintEvent *event)
{
    // A paint Qt did not request (an exposure) leaves the changes not yet told for the next.
    if (m_pendingUpdate != m_toldUpdate)
        m_window->update(m_pendingUpdate);
    m_pendingUpdate = QRect();
    m_toldUpdate = QRect();
    if (m_buffer.isNull()) {
        // Nothing drawn on directly: the controls paint straight into the window.
        PainterCanvas canvas(*m_window, m_window->backingPixels());
        paintControls(canvas, std::vector<QRect>(event->region().begin(), event->region().end()));
        return;
    }
    renderPending();
    QPainter painter(m_window);
    const qreal ratio = m_buffer.devicePixelRatio();
    for (const QRect &rect : event->region()) {
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), m_buffer, source);
    }
}

void ScreenWindow::resized()
{
    if (!m_buffer.isNull())
        remakeSurface();
    controls::resized(screen);
}

void ScreenWindow::aboutToShow()
{
    if (m_buffer.isNull())
        return; // the controls paint straight into the window
    if (m_buffer.devicePixelRatio() != m_window->devicePixelRatioF())
        remakeSurface();
    m_pendingRender.clear();
    render({m_window->rect()});
}

// --- ScreenWidget ---

ScreenWidget::ScreenWidget(ScreenWindow &owner) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Korvalen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Sized for the display from the start, so the first show needs no resize.
    if (const QScreen *display = QGuiApplication::primaryScreen())
        setGeometry(display->geometry());
}

Screen &ScreenWidget::screen() const { return m_owner.screen; }

QImage *ScreenWidget::backingPixels() const
{
    // A paint event of the window's own repaint is redirected into its backing store; a grab
    // paints elsewhere, through a painter of its own or another redirection.
    QBackingStore *store = backingStore();
    QPoint offset;
    QPaintDevice *target = redirected(&offset);
    if (!store || sharedPainter() || !target || target != store->paintDevice() || !offset.isNull()
        || target->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(target);
    return image->width() >= width() && image->height() >= height() ? image : nullptr;
}

void ScreenWidget::paintEvent(QPaintEvent *event) { m_owner.paint(event); }

void ScreenWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_owner.resized();
}

void ScreenWidget::showEvent(QShowEvent *event)
{
    m_owner.aboutToShow();
    QWidget::showEvent(event);
}

void ScreenWidget::closeEvent(QCloseEvent *event)
{
    // The window system's close request runs the program's own close.
    event->ignore();
    controls::closeRequested(m_owner.screen);
}

bool ScreenWidget::focusNextPrevChild(bool next)
{
    controls::keyPressed(m_owner.screen, next ? controls::Key::Tab : controls::Key::BackTab);
    return true;
}

bool ScreenWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        m_owner.resized();
    if (event->type() == QEvent::UpdateRequest)
        m_owner.updateRequested();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::UpdateRequest)
        m_owner.updateHandled();
    // A screen reader hears of the focus in a drawn control as the window gets the keyboard, as
    // it does of a widget's.
    // After the window's own activation is told, so the focus is heard last.
    if (event->type() == QEvent::WindowActivate) {
        controls::activated(m_owner.screen);
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                tellFocusMoved(controls::focusedControl(m_owner.screen));
        });
    }
    return handled;
}

void ScreenWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        controls::pasted(m_owner.screen, fromQString(QGuiApplication::clipboard()->text()));
        return;
    }
    // A key the shared rules use is not typed too; the others type their character (Return's
    // carriage return included, which a count field refuses).
    if (const auto key = keyOf(*event); key && controls::keyPressed(m_owner.screen, *key))
        return;
    if (event->text().isEmpty() || event->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return;
    }
    for (const char32_t c : event->text().toStdU32String())
        controls::typed(m_owner.screen, c);
}

void ScreenWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        controls::pointerPressed(m_owner.screen, pointOf(*event));
}

void ScreenWidget::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void ScreenWidget::mouseMoveEvent(QMouseEvent *event) { controls::pointerMoved(m_owner.screen, pointOf(*event)); }

void ScreenWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        controls::pointerReleased(m_owner.screen, pointOf(*event));
}

void ScreenWidget::leaveEvent(QEvent *event)
{
    controls::pointerLeft(m_owner.screen);
    QWidget::leaveEvent(event);
}

} // namespace platform::qt
