// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/beep.h"

#include <windows.h>

namespace platform {

void beep() { MessageBeep(MB_OK); }

} // namespace platform
