// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboardlayout.h"

namespace platform {

Script scriptOf(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return Script::Latin;
    if (c >= 0x0400 && c <= 0x04FF)
        return Script::Cyrillic;
    return Script::Unknown;
}

} // namespace platform
