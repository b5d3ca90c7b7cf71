// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks of the Windows backend that only Windows (or Wine) can run: built with the Windows
// program and run by tests/e2e_wine_install.sh. Prints one line a check; exit status 1 on a failure.

#include "platform/random.h"
#include "platform/screen.h"
#include "platform/win32/native.h"
#include "platform/win32/screenwindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char *what, const std::string &detail)
{
    std::printf("%s: %s (%s)\n", ok ? "PASS" : "FAIL", what, detail.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

// The fonts the screens ask for must come with Cyrillic glyphs also on a Western code page.
void fontsAreCyrillic()
{
    HDC dc = CreateCompatibleDC(nullptr);
    for (const char *face : {"Times New Roman", "MS Sans Serif"}) {
        HFONT font = platform::win32::createFont(face, 13, false, 96);
        HGDIOBJ old = SelectObject(dc, font);
        const int charset = GetTextCharset(dc);
        SelectObject(dc, old);
        DeleteObject(font);
        check(charset == RUSSIAN_CHARSET, "font with the Cyrillic set",
              std::string(face) + ": character set " + std::to_string(charset) + ", ANSI code page "
                  + std::to_string(GetACP()));
    }
    DeleteDC(dc);
}

// A system error reads as words in some language, never as a bare code.
void errorTextInWords()
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    const std::string text = platform::win32::lastErrorText();
    check(!text.empty() && text.rfind("код ", 0) != 0, "system error text in words", text);
}

// A change of display scale leaves the screen covering its monitor, not Windows' rescaled size.
void dpiChangeRefitsMonitor()
{
    platform::Screen screen;
    // Left hidden: the window's rectangle is the same, and no X window is mapped under Wine.
    HWND window = platform::win32::windowOf(screen);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT area = monitor.rcMonitor;
    // As Windows suggests it going from 100 % to 200 %: the old size doubled.
    RECT suggested{area.left, area.top, area.left + 2 * (area.right - area.left),
                   area.top + 2 * (area.bottom - area.top)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    RECT after{};
    GetWindowRect(window, &after);
    char detail[160];
    std::snprintf(detail, sizeof detail, "monitor %ldx%ld at %ld,%ld; window %ldx%ld at %ld,%ld; dpi %u",
                  area.right - area.left, area.bottom - area.top, area.left, area.top, after.right - after.left,
                  after.bottom - after.top, after.left, after.top, platform::win32::screenWindow(screen).dpi);
    check(EqualRect(&after, &area) && platform::win32::screenWindow(screen).dpi == 192, "DPI change refits the monitor",
          detail);
}

// The time of day after January 2038, where a 32-bit time fails.
void timeOfDayPast2038()
{
    _putenv("TZ=UTC0");
    _tzset();
    const std::chrono::system_clock::time_point at{
        std::chrono::milliseconds(2214134055678LL)}; // 2040-02-29 13:14:15.678
    const long long ms = platform::millisecondsOfDay(at);
    check(ms == ((13 * 60 + 14) * 60 + 15) * 1000LL + 678, "time of day in 2040", std::to_string(ms) + " ms");
}

} // namespace

int main()
{
    fontsAreCyrillic();
    errorTextInWords();
    dpiChangeRefitsMonitor();
    timeOfDayPast2038();
    return failures ? 1 : 0;
}
