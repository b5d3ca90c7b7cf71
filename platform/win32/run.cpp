// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run.h"

#include "platform/win32/native.h"

#include "platform/errorbox.h"
#include "platform/core/pictures.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <cstdio>
#include <exception>

namespace platform {

namespace {

// Per-monitor DPI awareness comes from the manifest; this covers systems that read only the API.
void becomeDpiAware()
{
    using SetContextFn = BOOL(WINAPI *)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void *>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (setContext && setContext(reinterpret_cast<HANDLE>(-4) /* PER_MONITOR_AWARE_V2 */))
        return;
    using SetAwareFn = BOOL(WINAPI *)();
    if (const auto setAware
        = reinterpret_cast<SetAwareFn>(reinterpret_cast<void *>(GetProcAddress(user32, "SetProcessDPIAware"))))
        setAware();
}

// A 1 ms timer resolution for the program's life: without it Windows wakes a 10 ms wait after
// a whole clock tick (about 15.6 ms) and timeGetTime moves in those ticks.
class TimerResolution {
public:
    TimerResolution() : m_raised(timeBeginPeriod(1) == TIMERR_NOERROR) { }
    ~TimerResolution()
    {
        if (m_raised)
            timeEndPeriod(1);
    }
    TimerResolution(const TimerResolution &) = delete;
    TimerResolution &operator=(const TimerResolution &) = delete;

private:
    bool m_raised;
};

void errorOut(const char *text)
{
    // A GUI program has no console: say it in a box as well as on standard error.
    std::fprintf(stderr, "korvalen: %s\n", text);
    MessageBoxW(nullptr, win32::widen(text).c_str(), L"Korvalen", MB_ICONERROR | MB_OK);
}

} // namespace

int run(int, char **, const Program &program)
{
    becomeDpiAware();
    const TimerResolution timerResolution;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    // The pictures decode while the screens are set up.
    prefetchBuiltInPictures();

    int status = 0;
    try {
        program.createScreens();
        bool painted = false;
        // The work after the main screen's first paint, once: run when the queue is first
        // empty (the paint is done by then), or before an input message that comes sooner.
        const auto afterFirstPaint = [&] {
            painted = true;
            program.afterFirstPaint();
        };
        MSG msg;
        for (;;) {
            if (!painted && program.afterFirstPaint && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                afterFirstPaint();
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0)
                break;
            const bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
                               || (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                               || (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK)
                               || msg.message == WM_CLOSE || msg.message == WM_SYSCOMMAND;
            if (!painted && program.afterFirstPaint && input)
                afterFirstPaint();
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } catch (const std::exception &error) {
        errorOut(error.what());
        status = 1;
    }
    if (program.destroyScreens)
        program.destroyScreens();
    return status;
}

} // namespace platform
