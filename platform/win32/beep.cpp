// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/beep.h"

#include <windows.h>

namespace platform {

namespace {
std::function<void()> &handler()
{
    static std::function<void()> installed;
    return installed;
}
} // namespace

void beep()
{
    if (handler())
        handler()();
    else
        MessageBeep(MB_OK);
}

void setBeepHandlerForTesting(std::function<void()> replacement)
{
    handler() = std::move(replacement);
}

} // namespace platform
