/*
 * Sets up a Qt text editor as a borderless, read-only, wrapping text whose lines are joined with
 * newlines on the way in and split on them on the way out. An empty list therefore reads back as
 * one empty line.
 */
#include "platform/memobox.h"

namespace platform {

MemoBox::MemoBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::ClickFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    document()->setDocumentMargin(1);
    setKeepsSelectionVisible(false);
}

void MemoBox::setLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList MemoBox::lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

void MemoBox::setKeepsSelectionVisible(bool keep)
{
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        const QColor active = colours.color(QPalette::Active, role);
        // Hidden means drawn as ordinary text: the selection remains but blends in. The Active
        // colours are only read, so a later call can restore the highlight.
        const QColor hidden = role == QPalette::Highlight ? colours.color(QPalette::Active, QPalette::Base)
                                                          : colours.color(QPalette::Active, QPalette::Text);
        colours.setColor(QPalette::Inactive, role, keep ? active : hidden);
    }
    setPalette(colours);
}

} // namespace platform
