// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/accessible.h"

#include "platform/qt/convert.h"

#include <QWidget>

namespace platform {

void applyDescription(QWidget &widget, const accessible::Description &description)
{
    widget.setAccessibleName(toQString(description.name));
}

} // namespace platform
