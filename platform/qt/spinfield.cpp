// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spinfield.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"
#include "platform/qt/spinfieldwidget.h"

#include <QLineEdit>

namespace platform {

namespace {

// Puts a SpinFieldWidget behind the public SpinField. The constructor builds the widget as a child
// of the screen's window and hands it to the control's implementation; every later call finds it
// there again through implOf and goes straight to it, so no text or number is kept on this side.
class SpinFieldImpl final : public WidgetControlImpl {
public:
    using WidgetControlImpl::WidgetControlImpl;

    // Named on the line edit, which takes the keyboard focus in the field's place.
    void setAccessibleName(const std::string &name) override { field()->editor()->setAccessibleName(toQString(name)); }

    // The cast holds because the constructor fills m_widget from makeField.
    SpinFieldWidget *field() const { return static_cast<SpinFieldWidget *>(m_widget.data()); }
};

SpinFieldWidget *makeField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
{
    auto *field = new SpinFieldWidget(implOf(owner).widget(), bell);
    field->setGeometry(toQRect(bounds));
    applyLook(field, look);
    return field;
}

SpinFieldWidget *field(const SpinField &spin) { return static_cast<SpinFieldImpl &>(implOf(spin)).field(); }

} // namespace

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
    : Control(owner, std::make_unique<SpinFieldImpl>(makeField(owner, bounds, look, bell)))
{
}

SpinField::~SpinField() = default;

std::string SpinField::text() const { return fromQString(field(*this)->text()); }
void SpinField::setText(const std::string &text) { field(*this)->setText(toQString(text)); }
int32_t SpinField::value() const { return field(*this)->value(); }

} // namespace platform
