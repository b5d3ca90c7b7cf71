// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/eventdispatch.h"

#include <windows.h>

namespace platform {

namespace win32 {

// A quit request met inside a nested wait is put back for the outer loop.
bool quitSeen = false;

} // namespace win32

void dispatchPendingEvents()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            win32::quitSeen = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (win32::quitSeen) {
        win32::quitSeen = false;
        PostQuitMessage(0);
        // PostQuitMessage only sets a flag; dispatching again here would take it at once.
    }
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // Sleeps in the system until input or a message arrives, or the time is up: never a busy wait.
    MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    dispatchPendingEvents();
}

} // namespace platform
