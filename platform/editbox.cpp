/*
 * Keeps a line edit's text in capitals while upperCase is set, checking it on each textChanged
 * signal and whenever the mode is set.
 */
#include "platform/editbox.h"

namespace platform {

EditBox::EditBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &EditBox::toUpperCase);
}

void EditBox::setUpperCase(bool upper)
{
    upperCase = upper;
    toUpperCase(text());
}

void EditBox::toUpperCase(const QString &text)
{
    if (!upperCase)
        return;
    const QString upper = text.toUpper();
    // setText below emits textChanged and so re-enters this method; the equal text ends the
    // recursion here.
    if (upper == text)
        return;
    // setText moves the cursor to the end, so its place is saved first.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
}

} // namespace platform
