// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/spinfieldwidget.h"

#include "platform/beep.h"
#include "platform/intconv.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

QColor blend(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// Frame and buttons are shades between the field's background and a neutral grey,
// so they read on light and dark palettes alike.
const QColor NeutralGrey(128, 128, 128);

QColor lineColour(const QPalette &palette)
{
    return blend(palette.color(QPalette::Base), NeutralGrey, 0.75);
}

QColor faceColour(const QPalette &palette, bool down)
{
    return blend(palette.color(QPalette::Base), NeutralGrey, down ? 0.6 : 0.3);
}

bool isNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

// True if text is made only of digits, signs and the locale's decimal separator.
bool isNumberText(QStringView text)
{
    const QString point = QLocale().decimalPoint();
    while (!text.isEmpty()) {
        if (!point.isEmpty() && text.startsWith(point))
            text = text.sliced(point.size());
        else if (isNumberCharacter(text.front()))
            text = text.sliced(1);
        else
            return false;
    }
    return true;
}

// Keys that type nothing (arrows, Home) or a control code (Backspace, Tab, Escape).
bool typesNothing(const QString &text)
{
    return text.isEmpty() || text.front().category() == QChar::Other_Control;
}

// Ctrl chords are shortcuts such as copy and paste; Ctrl+Alt is AltGr on Windows,
// which types characters and so goes through the filter.
bool isShortcutChord(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
}

} // namespace

// One arrow button: only its look. SpinFieldWidget handles its mouse events.
class SpinArrow final : public QWidget {
public:
    SpinArrow(int step, QWidget *parent)
        : QWidget(parent)
        , m_step(step)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int step() const { return m_step; }
    bool isDown() const { return m_down; }

    void setDown(bool down)
    {
        if (m_down == down)
            return;
        m_down = down;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), faceColour(palette(), m_down));

        // A solid triangle drawn row by row stays crisp at this size.
        const QColor arrow = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                             QPalette::Text);
        const int rows = std::clamp(std::min((width() - 5) / 2, (height() + 1) / 2 - 1), 1, 6);
        const int centre = (width() - 1) / 2;
        const int top = (height() - rows) / 2;
        for (int row = 0; row < rows; ++row) {
            const int halfWidth = m_step > 0 ? row : rows - 1 - row;
            painter.fillRect(centre - halfWidth, top + row, 2 * halfWidth + 1, 1, arrow);
        }
    }

private:
    int m_step;
    bool m_down = false;
};

SpinFieldWidget::SpinFieldWidget(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QLineEdit(this))
    , m_up(new SpinArrow(+1, this))
    , m_down(new SpinArrow(-1, this))
    , m_repeatTimer(new QTimer(this))
{
    m_editor->setFrame(false);
    // Composed input would bypass the key filter; a number needs no input method.
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_editor->installEventFilter(this);
    setFocusProxy(m_editor);
    setFocusPolicy(m_editor->focusPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_up->setAccessibleName(QStringLiteral("+1"));
    m_down->setAccessibleName(QStringLiteral("-1"));
    m_up->installEventFilter(this);
    m_down->installEventFilter(this);

    m_repeatTimer->setSingleShot(true);
    m_repeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repeatTimer, &QTimer::timeout, this, &SpinFieldWidget::repeatStep);
    connect(m_editor, &QLineEdit::textChanged, this, &SpinFieldWidget::textChanged);

    layoutChildren();
}

QString SpinFieldWidget::text() const
{
    return m_editor->text();
}

void SpinFieldWidget::setText(const QString &text)
{
    m_editor->setText(text);
}

int32_t SpinFieldWidget::value() const
{
    return strToIntDef(text().toStdString(), 0);
}

void SpinFieldWidget::stepBy(int delta)
{
    using Limits = std::numeric_limits<int32_t>;
    const int64_t next = std::clamp<int64_t>(int64_t{value()} + delta, Limits::min(), Limits::max());
    m_editor->setText(QString::number(next));
    m_editor->selectAll();
}

QLineEdit *SpinFieldWidget::editor() const
{
    return m_editor;
}

QWidget *SpinFieldWidget::upButton() const
{
    return m_up;
}

QWidget *SpinFieldWidget::downButton() const
{
    return m_down;
}

QSize SpinFieldWidget::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("000000")) + 4;
    return {textWidth + ArrowWidth + 3, std::max(metrics.height() + 6, 18)};
}

QSize SpinFieldWidget::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 4;
    return {textWidth + ArrowWidth + 3, metrics.height() + 2};
}

bool SpinFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress)
            return editorKeyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn)
            editorFocusIn(static_cast<QFocusEvent *>(event));
    } else if (watched == m_up || watched == m_down) {
        return arrowEvent(static_cast<SpinArrow *>(watched), event);
    }
    return QWidget::eventFilter(watched, event);
}

void SpinFieldWidget::paintEvent(QPaintEvent *)
{
    // The children cover everything but the frame and the lines between them.
    QPainter painter(this);
    painter.fillRect(rect(), lineColour(palette()));
}

void SpinFieldWidget::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void SpinFieldWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled())
            cancelPress();
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            cancelPress();
        break;
    case QEvent::FontChange:
        updateGeometry();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void SpinFieldWidget::hideEvent(QHideEvent *event)
{
    cancelPress();
    QWidget::hideEvent(event);
}

bool SpinFieldWidget::editorKeyPress(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        return true;
    case Qt::Key_Down:
        stepBy(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beep();
        return true;
    default:
        break;
    }
    if (isShortcutChord(event->modifiers()) || typesNothing(event->text())
        || isNumberText(event->text()))
        return false;
    beep();
    return true;
}

void SpinFieldWidget::editorFocusIn(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason: // back from the context menu: keep what was selected
    case Qt::MenuBarFocusReason:
        break;
    default:
        m_editor->selectAll();
        break;
    }
}

bool SpinFieldWidget::arrowEvent(SpinArrow *arrow, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // the second press of a quick double click
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !m_pressed)
            pressArrow(arrow);
        return true;
    case QEvent::MouseMove:
        if (arrow == m_pressed)
            arrow->setDown(arrow->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (arrow == m_pressed && mouse->button() == Qt::LeftButton)
            releaseArrow(arrow->rect().contains(mouse->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

void SpinFieldWidget::pressArrow(SpinArrow *arrow)
{
    m_pressed = arrow;
    arrow->setDown(true);
    if (!m_editor->hasFocus())
        m_editor->setFocus(Qt::MouseFocusReason);
    m_sincePress.start();
    m_repeats = 0;
    scheduleRepeat();
}

int64_t SpinFieldWidget::nextRepeatDueNs() const
{
    return (int64_t{RepeatDelayMs} + int64_t{m_repeats} * RepeatIntervalMs) * 1000000;
}

// Every repeat is timed from the press, so lateness never adds up and no repeat comes early.
void SpinFieldWidget::scheduleRepeat()
{
    const int64_t remainingNs = nextRepeatDueNs() - m_sincePress.nsecsElapsed();
    m_repeatTimer->start(int(std::max<int64_t>(0, (remainingNs + 999999) / 1000000)));
}

// With the pointer off the arrow the repeats pass without a step, so coming back
// resumes them at the same pace.
void SpinFieldWidget::repeatStep()
{
    if (!m_pressed)
        return;
    const int64_t elapsedNs = m_sincePress.nsecsElapsed();
    if (elapsedNs >= nextRepeatDueNs()) {
        // A repeat that came late takes the place of those it missed, so steps never bunch up.
        const int64_t intervalNs = int64_t{RepeatIntervalMs} * 1000000;
        m_repeats = int((elapsedNs - int64_t{RepeatDelayMs} * 1000000) / intervalNs) + 1;
        if (m_pressed->isDown())
            stepBy(m_pressed->step());
    }
    scheduleRepeat();
}

void SpinFieldWidget::releaseArrow(bool overArrow)
{
    SpinArrow *arrow = std::exchange(m_pressed, nullptr);
    m_repeatTimer->stop();
    arrow->setDown(false);
    if (overArrow)
        stepBy(arrow->step());
}

void SpinFieldWidget::cancelPress()
{
    if (!m_pressed)
        return;
    m_repeatTimer->stop();
    std::exchange(m_pressed, nullptr)->setDown(false);
}

void SpinFieldWidget::layoutChildren()
{
    // A one-pixel frame around all, a line between editor and arrows, and one
    // between the two arrows.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int arrowLeft = inner.right() - ArrowWidth + 1;
    m_editor->setGeometry(inner.left(), inner.top(), std::max(0, arrowLeft - 1 - inner.left()),
                          inner.height());
    const int upHeight = std::max(0, (inner.height() - 1) / 2);
    m_up->setGeometry(arrowLeft, inner.top(), ArrowWidth, upHeight);
    m_down->setGeometry(arrowLeft, inner.top() + upHeight + 1, ArrowWidth,
                        std::max(0, inner.height() - upHeight - 1));
}

} // namespace platform
