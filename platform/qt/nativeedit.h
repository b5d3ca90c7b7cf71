// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's own line edit behind an edit box and its text view behind a memo, kept for input
// methods and accessibility; the shared controls keep their state and rules.

#include "platform/controls/backend.h"

#include <memory>

class QWidget;

namespace platform::qt {

std::unique_ptr<controls::NativeEdit> makeNativeEdit(Control &control, const ControlImpl &state);

// The widget of a control's native edit; nullptr for a control the shared layer draws.
QWidget *nativeEditWidget(const Control &control);

} // namespace platform::qt
