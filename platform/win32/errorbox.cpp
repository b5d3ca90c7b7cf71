// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"

#include "platform/win32/native.h"

namespace platform {

void showErrorBox(const std::string &message)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring caption = win32::widen(errorBoxCaption(win32::narrow(path)));
    const std::wstring text = win32::widen(errorBoxText(message));
    // Owned by the active screen so it stays above it; MB_TASKMODAL when there is none yet.
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK | (owner ? 0 : MB_TASKMODAL));
}

} // namespace platform
