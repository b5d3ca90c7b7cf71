// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announce.h"

#include "platform/screen.h"
#include "platform/win32/native.h"
#include "platform/win32/screenwindow.h"

namespace platform {

namespace {

constexpr const wchar_t *announcerProperty = L"korvalen.announcer";

// The screen that has the keyboard, or the main screen.
HWND announcingWindow()
{
    HWND active = GetActiveWindow();
    if (active && win32::ScreenWindow::fromWindow(active))
        return active;
    Screen *main = Screen::mainScreen();
    return main ? win32::windowOf(*main) : nullptr;
}

// The same text as a UI Automation notification (Windows 10 1709 and later), for screen readers
// that listen to UI Automation (Narrator). Looked up at run time: older Windows and Wine without
// it skip it, and it costs nothing while no UI Automation client listens.
void raiseNotification(HWND announcer, const std::wstring &text)
{
    using ListeningFn = BOOL(WINAPI *)();
    using HostProviderFn = HRESULT(WINAPI *)(HWND, IUnknown **);
    using NotifyFn = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);
    static const auto listening
        = reinterpret_cast<ListeningFn>(win32::systemFunction(L"uiautomationcore.dll", "UiaClientsAreListening"));
    static const auto hostProvider
        = reinterpret_cast<HostProviderFn>(win32::systemFunction(L"uiautomationcore.dll", "UiaHostProviderFromHwnd"));
    static const auto notify
        = reinterpret_cast<NotifyFn>(win32::systemFunction(L"uiautomationcore.dll", "UiaRaiseNotificationEvent"));
    if (!listening || !hostProvider || !notify || !listening())
        return;
    constexpr int kindOther = 4; // NotificationKind_Other
    constexpr int mostRecent = 1; // NotificationProcessing_ImportantMostRecent: a new letter cuts the last short
    win32::startCom();
    IUnknown *provider = nullptr;
    if (FAILED(hostProvider(announcer, &provider)) || !provider)
        return;
    BSTR said = win32::newBstr(text);
    BSTR activity = win32::newBstr(L"korvalen.announcement");
    if (said && activity)
        notify(provider, kindOther, mostRecent, said, activity);
    win32::freeBstr(said);
    win32::freeBstr(activity);
    provider->Release();
}

} // namespace

// A static control of no size in the screen, whose text is the announcement: its name changes
// and a live region change are what NVDA, JAWS and Narrator follow. It paints nothing and
// takes neither the focus nor the mouse.
void announce(const std::string &text)
{
    HWND window = announcingWindow();
    if (!window)
        return;
    auto announcer = static_cast<HWND>(GetPropW(window, announcerProperty));
    if (!announcer) {
        announcer = CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0,
                                    window, nullptr, win32::instance(), nullptr);
        if (!announcer)
            return;
        SetPropW(window, announcerProperty, announcer);
    }
    // The same text again would be no change of name: a no-break space, which no screen reader
    // speaks, makes it new.
    std::wstring said = win32::widen(text);
    wchar_t shown[512] = L"";
    GetWindowTextW(announcer, shown, 512);
    if (said == shown)
        said += L'\u00a0';
    SetWindowTextW(announcer, said.c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, announcer, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, announcer, OBJID_CLIENT, CHILDID_SELF);
    raiseNotification(announcer, said);
}

} // namespace platform
