// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared accessible description mapped onto a Qt widget. Qt's own interfaces for line
// edits, buttons, radio buttons and check boxes already give the role, states and actions the
// description holds; the name is the description's, so every backend says the same words.

#include "platform/core/accessible.h"

class QWidget;

namespace platform {

void applyDescription(QWidget &widget, const accessible::Description &description);

} // namespace platform
