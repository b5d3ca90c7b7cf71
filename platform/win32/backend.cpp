// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 backend's table under the shared controls: a window per screen, GDI's text
// measures, the system's timers, and the system's EDIT control for the edit and memo boxes.

#include "platform/controls/backend.h"

#include "platform/controls/controlimpl.h"
#include "platform/errorbox.h"
#include "platform/win32/lookpainter.h"
#include "platform/win32/nativeedit.h"
#include "platform/win32/screenwindow.h"

#include <map>
#include <memory>

namespace platform::win32 {

namespace {

class Backend final : public controls::Backend {
public:
    std::unique_ptr<controls::Window> window(Screen &screen) override { return std::make_unique<ScreenWindow>(screen); }

    std::unique_ptr<controls::NativeEdit> edit(Control &control, const ControlImpl &state) override
    {
        return makeNativeEdit(control, state);
    }

    looks::Size measure(const Font &font, const std::string &text) override { return measureText(font, text); }

    int lineHeight(const Font &font) override { return lineHeightOf(font); }

    std::u32string decimalSeparator() override
    {
        wchar_t buffer[8] = {};
        const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
        std::u32string separator;
        for (int i = 0; i + 1 < length; ++i)
            separator += static_cast<char32_t>(buffer[i]);
        return length > 1 ? separator : U".";
    }

    // Thread timers, dispatched from the event loop (and from the waits, which dispatch it).
    int startTimer(uint32_t ms, bool once, std::function<void()> action) override
    {
        const UINT_PTR id = SetTimer(nullptr, 0, ms, &Backend::fired);
        if (!id)
            return 0;
        timers()[id] = Timer{once, std::move(action)};
        return static_cast<int>(id);
    }

    void stopTimer(int timer) override
    {
        const auto found = timers().find(static_cast<UINT_PTR>(timer));
        if (found == timers().end())
            return;
        KillTimer(nullptr, found->first);
        timers().erase(found);
    }

    void requestExit() override { PostQuitMessage(0); }

    bool screenReaderActive() override
    {
        BOOL active = FALSE;
        return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &active, 0) && active;
    }

private:
    struct Timer {
        bool once = false;
        std::function<void()> action;
    };

    static std::map<UINT_PTR, Timer> &timers()
    {
        static std::map<UINT_PTR, Timer> all;
        return all;
    }

    static void CALLBACK fired(HWND, UINT, UINT_PTR id, DWORD)
    {
        const auto found = timers().find(id);
        if (found == timers().end()) {
            KillTimer(nullptr, id);
            return;
        }
        // A copy: a timer that fires once is gone before its action runs, which may start another.
        const std::function<void()> action = found->second.action;
        if (found->second.once) {
            KillTimer(nullptr, id);
            timers().erase(found);
        }
        runGuarded(action);
    }
};

} // namespace

} // namespace platform::win32

platform::controls::Backend &platform::controls::backend()
{
    static platform::win32::Backend instance;
    return instance;
}
