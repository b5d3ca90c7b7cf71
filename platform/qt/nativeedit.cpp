// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/nativeedit.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/screenwindow.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include <map>

namespace platform::qt {

namespace {

std::map<const Control *, QWidget *> &editWidgets()
{
    static std::map<const Control *, QWidget *> widgets;
    return widgets;
}

// A line edit whose border is the shared sunken edge, never the style's frame with its focus
// colour; what the user changes goes through the shared rules (an upper-case box's capitals).
class LineEdit final : public QLineEdit {
public:
    LineEdit(QWidget *parent, Control &control) : QLineEdit(parent), m_control(control)
    {
        QLineEdit::setFrame(false);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
            const QString shown = toQString(controls::editChanged(m_control, fromQString(text)));
            if (shown == this->text())
                return;
            const int cursor = cursorPosition();
            setText(shown);
            setCursorPosition(cursor);
        });
    }

    void setSunken(bool sunken)
    {
        if (sunken == m_sunken && m_marginsSet)
            return;
        m_sunken = sunken;
        m_marginsSet = true;
        const int edge = m_sunken ? looks::sunkenEdgeWidth : 0;
        setTextMargins(edge, edge, edge, edge);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        if (!m_sunken)
            return;
        QPainter painter(this);
        paintLook(painter, looks::sunkenEdge({width(), height()}));
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        controls::nativeFocus(m_control);
    }

private:
    Control &m_control;
    bool m_sunken = false;
    bool m_marginsSet = false;
};

class Memo final : public QPlainTextEdit {
public:
    Memo(QWidget *parent, Control &control) : QPlainTextEdit(parent), m_control(control)
    {
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setFocusPolicy(Qt::ClickFocus);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        document()->setDocumentMargin(1);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusInEvent(event);
        controls::nativeFocus(m_control);
    }

private:
    Control &m_control;
};

// What both edits share: the geometry, visibility, look and accessible name of the state.
class Edit : public controls::NativeEdit {
public:
    Edit(const Control &control, QWidget *widget) : m_control(control), m_widget(widget)
    {
        editWidgets()[&control] = widget;
    }
    ~Edit() override
    {
        editWidgets().erase(&m_control);
        delete m_widget.data();
    }

    void focus() override
    {
        if (m_widget)
            m_widget->setFocus(Qt::OtherFocusReason);
    }

protected:
    // True when the look was applied anew (the palette with it).
    bool updateWidget(const ControlImpl &state)
    {
        const bool newLook = state.look != m_look || !m_lookSet;
        if (newLook) {
            applyLook(m_widget, state.look);
            m_look = state.look;
            m_lookSet = true;
        }
        const QRect geometry = toQRect(state.screenRect());
        if (geometry != m_widget->geometry())
            m_widget->setGeometry(geometry);
        const QString name = toQString(state.accessibleName);
        if (name != m_widget->accessibleName())
            m_widget->setAccessibleName(name);
        const bool shown = state.isShown();
        // Qt would move its focus off a hidden edit by a Tab of its own; where it goes is the
        // shared layer's to say.
        if (!shown && m_widget->hasFocus())
            m_widget->window()->setFocus(Qt::OtherFocusReason);
        if (shown == m_widget->isHidden())
            m_widget->setVisible(shown);
        return newLook;
    }

    const Control &m_control;
    QPointer<QWidget> m_widget;

private:
    Look m_look;
    bool m_lookSet = false;
};

class EditBoxEdit final : public Edit {
public:
    EditBoxEdit(Control &control, QWidget *window) : Edit(control, new LineEdit(window, control)) { }

    void textSet(const std::string &text) override
    {
        // The same letter set again is told to a screen reader again, as the line edit tells
        // every text it is given; the game clears the empty answer box every step, and an empty
        // box is left alone, which spares the line edit's input method and accessibility updates.
        auto *edit = static_cast<LineEdit *>(m_widget.data());
        if (edit && !(text.empty() && edit->text().isEmpty()))
            edit->setText(toQString(text));
    }

    void update(const ControlImpl &state) override
    {
        auto *edit = static_cast<LineEdit *>(m_widget.data());
        if (!edit)
            return;
        updateWidget(state);
        // A text the shared rules changed (an upper-case box's capitals).
        const QString text = toQString(state.text);
        if (text != edit->text())
            edit->setText(text);
        if (state.readOnly != edit->isReadOnly())
            edit->setReadOnly(state.readOnly);
        edit->setSunken(state.frame);
    }
};

class MemoEdit final : public Edit {
public:
    MemoEdit(Control &control, QWidget *window) : Edit(control, new Memo(window, control)) { }

    void update(const ControlImpl &state) override
    {
        auto *memo = static_cast<QPlainTextEdit *>(m_widget.data());
        if (!memo)
            return;
        const bool newLook = updateWidget(state);
        if (state.lines != m_lines) {
            QStringList text;
            for (const std::string &line : state.lines)
                text << toQString(line);
            memo->setPlainText(text.join(QLatin1Char('\n')));
            m_lines = state.lines;
        }
        if (state.keepsSelection != m_keeps || !m_paletteSet || newLook) {
            // Without the focus the selection shows in the inactive colours: the active ones
            // keep it highlighted, the text's own colours hide it.
            QPalette colours = memo->palette();
            for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
                const QColor active = colours.color(QPalette::Active, role);
                const QColor hidden = role == QPalette::Highlight ? colours.color(QPalette::Active, QPalette::Base)
                                                                  : colours.color(QPalette::Active, QPalette::Text);
                colours.setColor(QPalette::Inactive, role, state.keepsSelection ? active : hidden);
            }
            memo->setPalette(colours);
            m_keeps = state.keepsSelection;
            m_paletteSet = true;
        }
    }

private:
    std::vector<std::string> m_lines;
    bool m_keeps = false;
    bool m_paletteSet = false;
};

} // namespace

std::unique_ptr<controls::NativeEdit> makeNativeEdit(Control &control, const ControlImpl &state)
{
    QWidget *window = screenWidget(control.screen());
    if (state.kind == ControlKind::MemoBox)
        return std::make_unique<MemoEdit>(control, window);
    return std::make_unique<EditBoxEdit>(control, window);
}

QWidget *nativeEditWidget(const Control &control)
{
    const auto found = editWidgets().find(&control);
    return found == editWidgets().end() ? nullptr : found->second;
}

} // namespace platform::qt
