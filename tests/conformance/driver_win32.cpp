// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conformance suite's driver for the Win32 backend: input posted to the windows as the
// system would post it, run under Wine.

#include "driver.h"

#include "platform/control.h"
#include "platform/controls/input.h"
#include "platform/eventdispatch.h"
#include "platform/screen.h"
#include "platform/win32/native.h"
#include "platform/win32/screenwindow.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <windows.h>

namespace driver {

namespace {

HWND screenWindow(const platform::Screen &screen) { return platform::win32::windowOf(screen); }

// A point of a control in its screen's client area, at device pixels.
POINT clientPoint(const platform::Control &control, platform::Point at)
{
    const platform::win32::ScreenWindow &screen = platform::win32::screenWindow(control.screen());
    const platform::Rect origin = platform::controls::screenRect(control);
    return POINT{screen.device(origin.left + at.x), screen.device(origin.top + at.y)};
}

// The deepest visible window under a client point of the screen, and the point in its own client area.
std::pair<HWND, POINT> windowAt(const platform::Control &control, platform::Point at)
{
    HWND window = screenWindow(control.screen());
    POINT p = clientPoint(control, at);
    for (;;) {
        HWND child = ChildWindowFromPointEx(window, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window)
            return {window, p};
        MapWindowPoints(window, child, &p, 1);
        window = child;
    }
}

void post(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    PostMessageW(window, msg, wp, lp);
    platform::dispatchPendingEvents();
}

std::vector<ShownBox> *answering = nullptr;

BOOL CALLBACK answerBox(HWND window, LPARAM)
{
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    if (!IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0)
        return TRUE;
    wchar_t caption[256]{};
    wchar_t text[1024]{};
    GetWindowTextW(window, caption, 256);
    GetDlgItemTextW(window, 0xFFFF, text, 1024);
    answering->push_back({platform::win32::narrow(caption), platform::win32::narrow(text)});
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK answerBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), answerBox, 0); }

} // namespace

const char *backendName() { return "win32"; }

std::shared_ptr<void> start(int &, char **)
{
    timeBeginPeriod(1);
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    return nullptr;
}

void pressKey(Key key)
{
    // With no control focused, the key goes to the active window, as the system sends it.
    HWND focus = GetFocus();
    if (!focus)
        focus = GetActiveWindow();
    if (!focus)
        return;
    UINT vk = VK_TAB;
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        vk = VK_TAB;
        break;
    case Key::Up:
        vk = VK_UP;
        break;
    case Key::Down:
        vk = VK_DOWN;
        break;
    case Key::Space:
        vk = VK_SPACE;
        break;
    }
    BYTE state[256]{};
    GetKeyboardState(state);
    const BYTE shift = state[VK_SHIFT];
    if (key == Key::BackTab) {
        state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
    }
    const LPARAM scan = LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    post(focus, WM_KEYDOWN, vk, scan | 1);
    if (key == Key::Space)
        post(GetFocus(), WM_CHAR, L' ', scan | 1);
    post(GetFocus(), WM_KEYUP, vk, scan | 1 | (LPARAM(3) << 30));
    if (key == Key::BackTab) {
        state[VK_SHIFT] = shift;
        SetKeyboardState(state);
    }
}

void typeText(const std::string &text)
{
    for (const wchar_t c : platform::win32::widen(text)) {
        if (HWND focus = GetFocus())
            post(focus, WM_CHAR, c, 1);
    }
}

void press(const platform::Control &control, platform::Point at)
{
    const auto [window, p] = windowAt(control, at);
    post(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

void release(const platform::Control &control, platform::Point at)
{
    auto [window, p] = windowAt(control, at);
    // The window that captured the mouse at the press gets the release, in its own coordinates.
    if (HWND captured = GetCapture(); captured && captured != window) {
        MapWindowPoints(window, captured, &p, 1);
        window = captured;
    }
    post(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void click(const platform::Control &control, platform::Point at)
{
    press(control, at);
    release(control, at);
}

void wait(int ms)
{
    const DWORD start = timeGetTime();
    for (;;) {
        const DWORD elapsed = timeGetTime() - start;
        if (elapsed >= DWORD(ms)) {
            platform::dispatchPendingEvents();
            return;
        }
        platform::dispatchEventsWithin(DWORD(ms) - elapsed);
    }
}

// What the deepest visible window at a point of the screen painted there, read from its own
// surface; CLR_INVALID where that cannot be read.
static COLORREF paintedAt(HWND window, POINT onScreen)
{
    for (;;) {
        POINT p = onScreen;
        ScreenToClient(window, &p);
        HWND child = ChildWindowFromPointEx(window, p, CWP_SKIPINVISIBLE);
        if (!child || child == window)
            break;
        window = child;
    }
    POINT p = onScreen;
    ScreenToClient(window, &p);
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(window, dc);
    return c;
}

static COLORREF displayedAt(POINT onScreen)
{
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, onScreen.x, onScreen.y);
    ReleaseDC(nullptr, dc);
    return c;
}

std::optional<platform::Colour> pixel(const platform::Screen &screen, platform::Point at)
{
    HWND window = screenWindow(screen);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    POINT p{platform::win32::screenWindow(screen).device(at.x), platform::win32::screenWindow(screen).device(at.y)};
    ClientToScreen(window, &p);
    // The pixel is read back from the display, which Wine's X server updates some time after
    // the paint (a window just shown may not be on it yet on a loaded machine): it is awaited,
    // up to 5 s, until it shows what the window painted there.
    COLORREF c = CLR_INVALID;
    const DWORD start = timeGetTime();
    do {
        wait(30);
        c = displayedAt(p);
        const COLORREF painted = paintedAt(window, p);
        if (painted == CLR_INVALID || painted == c)
            break;
    } while (timeGetTime() - start < 5000);
    return platform::Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
}

void requestClose(platform::Screen &screen)
{
    SendMessageW(screenWindow(screen), WM_CLOSE, 0, 0);
    platform::dispatchPendingEvents();
}

bool endsTheLoop(const std::function<void()> &action)
{
    action();
    const DWORD start = timeGetTime();
    MSG msg;
    while (timeGetTime() - start < 200) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return true;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return false;
}

std::vector<ShownBox> boxesShownBy(const std::function<void()> &action)
{
    std::vector<ShownBox> boxes;
    answering = &boxes;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, answerBoxes);
    action();
    KillTimer(nullptr, timer);
    answering = nullptr;
    return boxes;
}

std::string programFilePath()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return platform::win32::narrow(path);
}

} // namespace driver
