// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/errorbox.h"

#include <exception>

namespace platform {

// The one guard for every action: only the box itself differs between backends.
bool runGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        showErrorBox(error.what());
    } catch (...) {
        showErrorBox("Неизвестная ошибка");
    }
    return false;
}

} // namespace platform
