// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/checkbox.h"

#include "platform/qt/checkablebutton.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

namespace platform {

namespace {

// Builds a check box as a Qt widget inside the screen's own widget and wraps it in a
// WidgetControlImpl, which deletes it. The checked state lives only in that widget, and the
// accessors reach it through the control's impl.
LookCheckBox *makeCheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
{
    auto *box = new LookCheckBox(toQString(caption), implOf(owner).widget());
    box->setGeometry(toQRect(bounds));
    applyLook(box, look);
    // Takes the focus by Tab as well as by a click.
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

} // namespace

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeCheckBox(owner, caption, bounds, look)))
{
}

CheckBox::~CheckBox() = default;

// The cast inside checkable holds because the constructor puts a LookCheckBox there.
bool CheckBox::isChecked() const { return checkable(*this)->isChecked(); }
void CheckBox::setChecked(bool checked) { checkable(*this)->setChecked(checked); }

} // namespace platform
