// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/memobox.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace platform {

namespace {

// Shows lines of read-only text in a frameless QPlainTextEdit without scroll bars. The widget
// holds all the state: the lines as one newline-joined text, and the selection setting as a
// dynamic property beside the palette colours that carry it out. The look must be applied before
// setKeepsSelectionVisible runs, as that takes its colours from the palette; the constructor keeps
// this order.
QPlainTextEdit *memo(const MemoBox &box) { return static_cast<QPlainTextEdit *>(implOf(box).widget()); }

QPlainTextEdit *makeMemo(Screen &owner, const Rect &bounds, const Look &look)
{
    auto *memo = new QPlainTextEdit(implOf(owner).widget());
    memo->setGeometry(toQRect(bounds));
    applyLook(memo, look);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width keeps long lines readable without a horizontal scroll bar.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFocusPolicy(Qt::ClickFocus);
    // Set after setReadOnly, because the read-only state brings its own interaction flags.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->document()->setDocumentMargin(1);
    return memo;
}

} // namespace

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeMemo(owner, bounds, look)))
{
    setKeepsSelectionVisible(false);
}

MemoBox::~MemoBox() = default;

void MemoBox::setLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << toQString(line);
    memo(*this)->setPlainText(text.join(QLatin1Char('\n')));
}

// A line that held a newline when set comes back as two, and an empty box gives one empty string,
// not an empty list. Wrapping adds no lines here.
std::vector<std::string> MemoBox::lines() const
{
    std::vector<std::string> result;
    for (const QString &line : memo(*this)->toPlainText().split(QLatin1Char('\n')))
        result.push_back(fromQString(line));
    return result;
}

void MemoBox::setKeepsSelectionVisible(bool keep)
{
    QPlainTextEdit *box = memo(*this);
    QPalette colours = box->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        // Both colours are read from the Active group, which is never written here, so turning the
        // setting on again brings the highlight back.
        const QColor active = colours.color(QPalette::Active, role);
        // An inactive selection drawn in the box's own base and text colours looks like unselected
        // text, though the selection itself remains.
        const QColor hidden = role == QPalette::Highlight ? colours.color(QPalette::Active, QPalette::Base)
                                                          : colours.color(QPalette::Active, QPalette::Text);
        colours.setColor(QPalette::Inactive, role, keep ? active : hidden);
    }
    box->setPalette(colours);
    // Kept for keepsSelectionVisible to read back, so the setting need not be guessed from the
    // colours.
    box->setProperty("keepsSelectionVisible", keep);
}

bool MemoBox::keepsSelectionVisible() const { return memo(*this)->property("keepsSelectionVisible").toBool(); }

} // namespace platform
