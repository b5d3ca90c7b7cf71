// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/eventdispatch.h"

#include "platform/win32/controlimpl.h"

namespace platform {

namespace win32 {

// Keys the screens handle before the focused control: Tab moves along the focus order.
// (Arrows within a group of radio buttons are the buttons' own keys.)
bool preTranslate(const MSG &msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    ScreenImpl *screen = root ? ScreenImpl::fromWindow(root) : nullptr;
    if (!screen)
        return false;
    if (msg.wParam == VK_TAB)
        return screen->tab(GetKeyState(VK_SHIFT) < 0);
    return false;
}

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
        if (win32::preTranslate(msg))
            continue;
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
