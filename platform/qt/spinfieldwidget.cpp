// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/spinfieldwidget.h"

#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Ctrl chords are shortcuts such as copy and paste; Ctrl+Alt is AltGr on Windows,
// which types characters and so goes through the filter.
bool isShortcutChord(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+C counts as a chord; Ctrl+Alt+E does not, since its Alt bit rules it out.
    return (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
}

} // namespace

// One arrow button: its part of the field's look. SpinFieldWidget handles its mouse events.
class SpinArrow final : public QWidget {
public:
    SpinArrow(int step, SpinFieldWidget *field) : QWidget(field), m_step(step), m_field(*field)
    {
        // A click must not take the focus from the editor; pressArrow hands the focus over itself.
        setFocusPolicy(Qt::NoFocus);
        // Qt clears nothing behind the arrow, so paintEvent has to cover its whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int step() const { return m_step; }
    bool isDown() const { return m_down; }

    void setDown(bool down)
    {
        // Mouse moves call this again and again during a press; only a real change repaints.
        if (m_down == down)
            return;
        m_down = down;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The look is drawn in the field's coordinates. For an arrow at (50, 1) the shift puts the
        // field's pixel (50, 1) at the arrow's (0, 0).
        painter.translate(-pos());
        m_field.paintLook(painter);
    }

private:
    int m_step;
    bool m_down = false;
    SpinFieldWidget &m_field;
};

// m_bell is a reference, so a bell passed in must outlive the widget. Without one it refers to
// m_systemBell, which is declared before it.
SpinFieldWidget::SpinFieldWidget(QWidget *parent, Bell *bell, const Clock &clock)
    : QWidget(parent)
    , m_editor(new QLineEdit(this))
    , m_up(new SpinArrow(+1, this))
    , m_down(new SpinArrow(-1, this))
    , m_repeatTimer(new QTimer(this))
    , m_bell(bell ? *bell : m_systemBell)
    , m_repeat(clock)
{
    m_editor->setFrame(false);
    // Composed input would bypass the key filter; a number needs no input method.
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The filter sees each key before the line edit does and can swallow it.
    m_editor->installEventFilter(this);
    setFocusProxy(m_editor);
    setFocusPolicy(m_editor->focusPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_up->setAccessibleName(QStringLiteral("+1"));
    m_down->setAccessibleName(QStringLiteral("-1"));
    m_up->installEventFilter(this);
    m_down->installEventFilter(this);

    // Each timeout starts the next wait itself, because the first wait differs from the later
    // ones.
    m_repeatTimer->setSingleShot(true);
    m_repeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repeatTimer, &QTimer::timeout, this, &SpinFieldWidget::repeatStep);
    connect(m_editor, &QLineEdit::textChanged, this, &SpinFieldWidget::textChanged);

    layoutChildren();
}

QString SpinFieldWidget::text() const { return m_editor->text(); }

void SpinFieldWidget::setText(const QString &text) { m_editor->setText(text); }

// Read from the text on each call; no separate number is stored that could disagree with it.
int32_t SpinFieldWidget::value() const { return spin::valueOf(fromQString(text())); }

void SpinFieldWidget::stepBy(int delta)
{
    // Setting the text from code does not pass the key filter, and it drops the selection.
    // Selecting afterwards lets the next typed digit replace the whole number.
    m_editor->setText(toQString(spin::stepped(fromQString(text()), delta)));
    m_editor->selectAll();
}

QLineEdit *SpinFieldWidget::editor() const { return m_editor; }

QWidget *SpinFieldWidget::upButton() const { return m_up; }

QWidget *SpinFieldWidget::downButton() const { return m_down; }

QSize SpinFieldWidget::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("000000")) + 4;
    // A font 10 pixels high gives max(16, 18) = 18; one 16 pixels high gives 22.
    return {textWidth + arrowWidth + 3, std::max(metrics.height() + 6, 18)};
}

QSize SpinFieldWidget::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 4;
    return {textWidth + arrowWidth + 3, metrics.height() + 2};
}

bool SpinFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress)
            return editorKeyPress(static_cast<QKeyEvent *>(event));
        // The focus event is only observed: it goes on to the base filter, which returns false, so
        // the editor still handles it.
        if (event->type() == QEvent::FocusIn)
            editorFocusIn(static_cast<QFocusEvent *>(event));
    } else if (watched == m_up || watched == m_down) {
        return arrowEvent(static_cast<SpinArrow *>(watched), event);
    }
    return QWidget::eventFilter(watched, event);
}

void SpinFieldWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLook(painter);
}

void SpinFieldWidget::paintLook(QPainter &painter) const
{
    Look look;
    // Chosen by the enabled state alone, so the text colour does not change when the window
    // becomes inactive.
    look.text = fromQColor(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    look.background = fromQColor(palette().color(QPalette::Base));
    const int downArrow = m_up->isDown() ? +1 : m_down->isDown() ? -1 : 0;
    platform::paintLook(painter, looks::spinField({width(), height()}, look, downArrow));
}

void SpinFieldWidget::resizeEvent(QResizeEvent *) { layoutChildren(); }

void SpinFieldWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A disabled widget gets no mouse events, so the release that would end the press may
        // never arrive.
        if (!isEnabled())
            cancelPress();
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            cancelPress();
        break;
    case QEvent::FontChange:
        // Both size hints are computed from the font, so the layout has to ask for them again.
        updateGeometry();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void SpinFieldWidget::hideEvent(QHideEvent *event)
{
    // Otherwise the timer would go on stepping a field that is out of sight.
    cancelPress();
    QWidget::hideEvent(event);
}

bool SpinFieldWidget::editorKeyPress(QKeyEvent *event)
{
    switch (event->key()) {
    // Modifiers are not looked at here, so Ctrl+Up steps too, and a held key steps with each
    // auto-repeat.
    case Qt::Key_Up:
        stepBy(1);
        return true;
    case Qt::Key_Down:
        stepBy(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Swallowed as well as rung, so Enter reaches neither the editor nor a parent widget.
        m_bell.ring();
        return true;
    default:
        break;
    }
    // Returning false lets the editor handle the key. The decimal separator is looked up at each
    // key press, so a changed default locale takes effect at once.
    if (isShortcutChord(event->modifiers())
        || spin::letsIn(event->text().toStdU32String(), QLocale().decimalPoint().toStdU32String()))
        return false;
    m_bell.ring();
    return true;
}

void SpinFieldWidget::editorFocusIn(const QFocusEvent *event)
{
    // A click places the caret itself, and pressArrow uses the mouse reason too, so neither
    // selects the text. Other reasons, such as Tab, select it all.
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
        // One press at a time: while an arrow is held, a further left press is ignored. Other
        // buttons do nothing, but are still consumed.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !m_pressed)
            pressArrow(arrow);
        return true;
    case QEvent::MouseMove:
        // Qt keeps sending moves to the pressed arrow while the button is down, even from outside
        // it, so the arrow can pop up and go down again as the pointer leaves and returns.
        if (arrow == m_pressed) {
            m_repeat.pointerOver(arrow->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()));
            arrow->setDown(m_repeat.arrowDown());
        }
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

// Nothing is stepped on the press itself; steps come from repeatStep and releaseArrow.
void SpinFieldWidget::pressArrow(SpinArrow *arrow)
{
    m_pressed = arrow;
    m_repeat.press(arrow->step());
    arrow->setDown(true);
    if (!m_editor->hasFocus())
        m_editor->setFocus(Qt::MouseFocusReason);
    scheduleRepeat();
}

// The wait is asked of m_repeat each time rather than fixed, so a late timeout need not push back
// all the later ones.
void SpinFieldWidget::scheduleRepeat() { m_repeatTimer->start(int(m_repeat.msToNext())); }

void SpinFieldWidget::repeatStep()
{
    // A slot on textChanged may disable the field during stepBy, which cancels the press;
    // scheduleRepeat below still starts the timer once more, and that last timeout ends here.
    if (!m_pressed)
        return;
    // A result of 0 steps nothing, yet the timer is started again, so the repeat can resume while
    // the arrow is held.
    if (const int step = m_repeat.fire())
        stepBy(step);
    scheduleRepeat();
}

void SpinFieldWidget::releaseArrow(bool overArrow)
{
    // Cleared before stepping, so a slot on textChanged that hides the field finds no press left
    // to cancel. The caller has checked that an arrow is pressed.
    SpinArrow *arrow = std::exchange(m_pressed, nullptr);
    m_repeatTimer->stop();
    arrow->setDown(false);
    if (const int step = m_repeat.release(overArrow))
        stepBy(step);
}

// Ends a press without the step that releaseArrow may add. Does nothing when no arrow is held.
void SpinFieldWidget::cancelPress()
{
    if (!m_pressed)
        return;
    m_repeatTimer->stop();
    m_repeat.cancel();
    std::exchange(m_pressed, nullptr)->setDown(false);
}

void SpinFieldWidget::layoutChildren()
{
    // Runs at construction and on every resize. The arrows' positions set here are also what their
    // paintEvent shifts by.
    const looks::SpinParts parts = looks::spinParts({width(), height()});
    m_editor->setGeometry(toQRect(parts.editor));
    m_up->setGeometry(toQRect(parts.up));
    m_down->setGeometry(toQRect(parts.down));
}

} // namespace platform
