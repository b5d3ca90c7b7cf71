// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/screenimpl.h"

#include "platform/core/screenrules.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"
#include "platform/qt/controlimpl.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace platform {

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

// The widget that takes the focus for a control.
QWidget *focusTarget(const Control *control)
{
    QWidget *widget = implOf(*control).widget();
    return widget && widget->focusProxy() ? widget->focusProxy() : widget;
}

// The focus rules' questions, answered from the screen window's widgets.
class WidgetFocus final : public FocusNative {
public:
    explicit WidgetFocus(const QWidget &window) : m_window(window) { }

    bool canTakeFocus(const Control &control) const override
    {
        const QWidget *target = focusTarget(&control);
        return target && target->isEnabled();
    }

    bool holdsFocus(const Control &control) const override
    {
        const QWidget *focused = m_window.focusWidget();
        const QWidget *widget = implOf(control).widget();
        return focused && widget && (widget == focused || widget->isAncestorOf(focused));
    }

private:
    const QWidget &m_window;
};
} // namespace

// --- Screen: the public face ---

Screen::Screen() : d(std::make_unique<ScreenImpl>(*this)), m_drawing(*this) { MainScreen::made(this); }

Screen::~Screen() { MainScreen::gone(this); }

void Screen::showScreen()
{
    QWidget *window = d->widget();
    if (window->isVisible())
        return;
    runGuarded([this] { FormShow(); });
    d->restoreFocus();
    window->showFullScreen();
    window->raise();
    window->activateWindow();
}

void Screen::hideScreen()
{
    d->noteFocus();
    d->widget()->hide();
    d->hidden();
}

void Screen::closeScreen()
{
    if (closingOf(this) == Closing::EndProgram)
        QCoreApplication::exit(0);
    else
        hideScreen();
}

bool Screen::isVisible() const { return d->widget()->isVisible(); }

int Screen::clientWidth() const { return d->widget()->width(); }

int Screen::clientHeight() const { return d->widget()->height(); }

void Screen::invalidate(const Rect &rect) { d->invalidate(toQRect(rect)); }

void Screen::setFocusOrder(const std::vector<Control *> &order) { d->focusOrder = order; }

// --- ScreenImpl ---

ScreenImpl::ScreenImpl(Screen &screen) : screen(screen), m_window(new ScreenWidget(*this)) { }

ScreenImpl::~ScreenImpl() { delete m_window; }

void ScreenImpl::removeGraphic(GraphicControlImpl *control)
{
    m_graphics.erase(std::remove(m_graphics.begin(), m_graphics.end(), control), m_graphics.end());
}

void ScreenImpl::removeControl(Control *control)
{
    focus.forget(control);
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    focusOrder.erase(std::remove(focusOrder.begin(), focusOrder.end(), control), focusOrder.end());
}

Control *ScreenImpl::controlOf(const QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (Control *control : m_controls) {
        if (implOf(*control).widget() == widget)
            return control;
    }
    for (Control *control : m_controls) {
        const QWidget *own = implOf(*control).widget();
        if (own && own->isAncestorOf(widget))
            return control;
    }
    return nullptr;
}

bool ScreenImpl::moveFocus(bool next)
{
    Control *target = tabTarget(focusOrder, m_controls, WidgetFocus(*m_window), next);
    if (!target)
        return false;
    focusTarget(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ScreenImpl::noteFocus() { focus.focusMoved(controlOf(m_window->focusWidget()), m_window->isVisible()); }

void ScreenImpl::restoreFocus()
{
    Control *control = focusToRestore(focusOrder, m_controls, focus, WidgetFocus(*m_window));
    if (!control && QAccessible::isActive())
        control = readingFocus(m_controls, WidgetFocus(*m_window));
    if (control)
        focusTarget(control)->setFocus(Qt::OtherFocusReason);
}

bool ScreenImpl::holdsFocus(const Control &control) const
{
    return m_window->isVisible() && WidgetFocus(*m_window).holdsFocus(control);
}

void ScreenImpl::controlHidden(const Control &hidden)
{
    // Qt has moved the focus on already where it found a stop; where it found none, the focus
    // stays on the hidden widget, which would still take keys.
    if (Control *next = focusAfterHiding(focusOrder, m_controls, WidgetFocus(*m_window), hidden))
        focusTarget(next)->setFocus(Qt::TabFocusReason);
    else if (QWidget *focused = m_window->focusWidget())
        focused->clearFocus();
}

void ScreenImpl::remakeSurface()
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
    for (GraphicControlImpl *control : m_graphics) {
        if (control->fillsClientArea())
            control->setFillsClientArea(true);
    }
    render(std::vector<QRect>(fresh.begin(), fresh.end()));
}

void ScreenImpl::invalidate(const QRect &rect)
{
    const QRect area = rect & m_window->rect();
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
    m_window->update(m_pendingUpdate);
}

void ScreenImpl::flush(const QRegion &area)
{
    if (m_window->isVisible())
        m_window->repaint(area & m_window->rect());
}

void ScreenImpl::render(const std::vector<QRect> &areas)
{
    if (m_buffer.isNull() || areas.empty())
        return; // painted whole when it is made
    QPainter painter(&m_buffer);
    paintControls(painter, areas);
}

void ScreenImpl::paintControls(QPainter &painter, const std::vector<QRect> &areas) const
{
    for (const QRect &rect : areas) {
        painter.setClipRect(rect);
        painter.fillRect(rect, Qt::black);
        for (const GraphicControlImpl *control : m_graphics) {
            const Rect bounds = control->geometry();
            if (control->isVisible() && rect.intersects(toQRect(bounds)))
                control->paint(painter);
        }
    }
}

void ScreenImpl::renderPending()
{
    if (m_pendingRender.empty())
        return;
    render(std::exchange(m_pendingRender, {}));
}

void ScreenImpl::paint(QPaintEvent *event)
{
    m_pendingUpdate = QRect();
    QPainter painter(m_window);
    if (m_buffer.isNull()) {
        // Nothing drawn on directly: the controls paint straight into the window.
        paintControls(painter, std::vector<QRect>(event->region().begin(), event->region().end()));
        return;
    }
    renderPending();
    const qreal ratio = m_buffer.devicePixelRatio();
    for (const QRect &rect : event->region()) {
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), m_buffer, source);
    }
}

void ScreenImpl::resized()
{
    if (!m_buffer.isNull()) {
        remakeSurface();
        return;
    }
    for (GraphicControlImpl *control : m_graphics) {
        if (control->fillsClientArea())
            control->setFillsClientArea(true);
    }
}

void ScreenImpl::hidden()
{
    // A screen is painted whole from its controls when next shown, so a hidden one needs
    // no pixels; its surface is made again on the next direct drawing.
    m_buffer = QImage();
    m_pendingRender.clear();
}

void ScreenImpl::aboutToShow()
{
    if (m_buffer.isNull())
        return; // the controls paint straight into the window
    if (m_buffer.devicePixelRatio() != m_window->devicePixelRatioF())
        remakeSurface();
    m_pendingRender.clear();
    render({m_window->rect()});
}

void ScreenImpl::closeRequested()
{
    runGuarded([this] { screen.closeRequested(); });
}

// --- ScreenWidget ---

ScreenWidget::ScreenWidget(ScreenImpl &owner) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Korvalen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Sized for the display from the start, so the first show needs no resize.
    if (const QScreen *display = QGuiApplication::primaryScreen())
        setGeometry(display->geometry());
}

void ScreenWidget::paintEvent(QPaintEvent *event) { m_owner.paint(event); }

void ScreenWidget::resizeEvent(QResizeEvent *event)
{
    m_owner.resized();
    QWidget::resizeEvent(event);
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
    m_owner.closeRequested();
}

bool ScreenWidget::focusNextPrevChild(bool next) { return m_owner.moveFocus(next); }

bool ScreenWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        m_owner.resized();
    // The focus as the user left it; the window system may move it while the screen is hidden.
    if (event->type() == QEvent::WindowDeactivate)
        m_owner.noteFocus();
    return QWidget::event(event);
}

} // namespace platform
