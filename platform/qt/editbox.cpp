// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/editbox.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/screenimpl.h"

#include <QLineEdit>
#include <QPainter>

namespace platform {

namespace {

constexpr int edgeWidth = looks::sunkenEdgeWidth;

// A line edit that can turn every letter to a capital as it arrives. Its border is the shared
// sunken edge, never the style's frame with its focus colour.
class UpperCaseLineEdit final : public QLineEdit {
public:
    explicit UpperCaseLineEdit(QWidget *parent) : QLineEdit(parent)
    {
        QLineEdit::setFrame(false);
        setSunken(true);
        connect(this, &QLineEdit::textChanged, this, &UpperCaseLineEdit::toUpperCase);
    }

    bool isSunken() const { return m_sunken; }
    void setSunken(bool sunkenEdge)
    {
        m_sunken = sunkenEdge;
        const int edge = m_sunken ? edgeWidth : 0;
        setTextMargins(edge, edge, edge, edge);
        update();
    }

    void setUpperCase(bool upper)
    {
        upperCase = upper;
        toUpperCase(text());
    }

    bool upperCase = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        if (!m_sunken)
            return;
        QPainter painter(this);
        paintLook(painter, looks::sunkenEdge({width(), height()}));
    }

private:
    bool m_sunken = false;

    void toUpperCase(const QString &text)
    {
        if (!upperCase)
            return;
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    }
};

UpperCaseLineEdit *edit(const EditBox &box) { return static_cast<UpperCaseLineEdit *>(implOf(box).widget()); }

UpperCaseLineEdit *makeEdit(Screen &owner, const Rect &bounds, const Look &look)
{
    auto *edit = new UpperCaseLineEdit(implOf(owner).widget());
    edit->setGeometry(toQRect(bounds));
    applyLook(edit, look);
    edit->setFocusPolicy(Qt::StrongFocus);
    return edit;
}

} // namespace

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeEdit(owner, bounds, look)))
{
}

EditBox::~EditBox() = default;

std::string EditBox::text() const { return fromQString(edit(*this)->text()); }
void EditBox::setText(const std::string &text)
{
    // The game clears the empty answer box every step; an empty box is left alone rather
    // than emptied again, which costs the line edit's input method and accessibility updates.
    UpperCaseLineEdit *box = edit(*this);
    if (text.empty() && box->text().isEmpty())
        return;
    box->setText(toQString(text));
}
bool EditBox::isUpperCase() const { return edit(*this)->upperCase; }
void EditBox::setUpperCase(bool upper) { edit(*this)->setUpperCase(upper); }
bool EditBox::isReadOnly() const { return edit(*this)->isReadOnly(); }
void EditBox::setReadOnly(bool readOnly) { edit(*this)->setReadOnly(readOnly); }
bool EditBox::hasFrame() const { return edit(*this)->isSunken(); }
void EditBox::setFrame(bool frame) { edit(*this)->setSunken(frame); }

} // namespace platform
