// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/nativeedit.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/error.h"
#include "platform/win32/lookpainter.h"
#include "platform/win32/screenwindow.h"

#include <string>

namespace platform::win32 {

namespace {

// Puts a system EDIT window on screen for an edit or memo box and keeps it in step with the shared
// control state. State flows in through update, which compares each property with the window and
// sends just the differences. The user's typing flows out through editNotification and changed,
// and the text that editChanged answers with is written back. Both directions end in setText,
// whose m_setting flag stops a text set here from being taken for typing. The window is
// subclassed, so Tab and the sunken frame are handled before the system's own procedure sees them.
std::wstring windowText(HWND window)
{
    // One extra character makes room for the terminating null; the resize then cuts the string to
    // the count really copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// An EDIT control breaks lines at a carriage return and line feed pair, so the lines are joined
// with it: "a" and "b" give "a\r\nb", with no break after the last. No lines give an empty text.
std::wstring memoText(const std::vector<std::string> &lines)
{
    std::wstring all;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            all += L"\r\n";
        all += widen(lines[i]);
    }
    return all;
}

class Edit final : public controls::NativeEdit {
public:
    // The window starts hidden, with no size, font or colours; the first update supplies them.
    Edit(Control &control, const ControlImpl &state)
        : m_control(control)
        , m_screen(screenWindow(control.screen()))
        , m_memo(state.kind == ControlKind::MemoBox)
    {
        create(state);
    }

    ~Edit() override
    {
        destroy();
        if (m_brush)
            DeleteObject(m_brush);
    }

    void update(const ControlImpl &state) override
    {
        // create clears m_font and m_placed, so the steps below give the new window its font,
        // place and visibility again.
        if (m_memo && state.keepsSelection != m_keepsSelection) {
            // ES_NOHIDESEL is fixed at creation: the memo's window is made anew.
            const bool focused = GetFocus() == m_window;
            destroy();
            create(state);
            if (focused)
                SetFocus(m_window);
        }
        if (state.look != m_look || !m_brush) {
            if (m_brush)
                DeleteObject(m_brush);
            m_brush = CreateSolidBrush(toColorRef(state.look.background));
            m_look = state.look;
            // Forgetting the font makes the next step send WM_SETFONT even if the new look uses
            // the same one.
            m_font = nullptr;
            InvalidateRect(m_window, nullptr, TRUE);
        }
        // The lookup takes the screen's dpi too, so a change of dpi is picked up here without a
        // change of look.
        if (HFONT font = cachedFont(state.look.font, m_screen.dpi); font != m_font) {
            SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            m_font = font;
        }
        if (!m_memo) {
            const bool frame = (GetWindowLongPtrW(m_window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
            if (frame != state.frame) {
                const LONG_PTR old = GetWindowLongPtrW(m_window, GWL_EXSTYLE);
                SetWindowLongPtrW(m_window, GWL_EXSTYLE,
                                  state.frame ? old | WS_EX_CLIENTEDGE : old & ~LONG_PTR(WS_EX_CLIENTEDGE));
                // Windows keeps the old frame measurements after a style change until
                // SWP_FRAMECHANGED makes it work them out again.
                SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            }
            if (((GetWindowLongPtrW(m_window, GWL_STYLE) & ES_READONLY) != 0) != state.readOnly)
                SendMessageW(m_window, EM_SETREADONLY, state.readOnly, 0);
            // A text the shared rules changed (an upper-case box's capitals).
            if (const std::wstring text = widen(state.text); text != windowText(m_window))
                setText(text, true);
        } else if (const std::wstring text = memoText(state.lines); text != windowText(m_window)) {
            setText(text, false);
        }
        const RECT at = m_screen.toDevice(state.screenRect());
        if (!EqualRect(&at, &m_placed)) {
            SetWindowPos(m_window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            m_placed = at;
        }
        const bool shown = state.isShown();
        // SW_SHOWNA shows the box without activating it, so an update doesn't take the focus.
        if (shown != (IsWindowVisible(m_window) != FALSE))
            ShowWindow(m_window, shown ? SW_SHOWNA : SW_HIDE);
    }

    void focus() override
    {
        // An inactive screen gives it the focus when it is activated.
        if (IsWindowVisible(m_window) && m_screen.isActive() && GetFocus() != m_window)
            SetFocus(m_window);
    }

    void textSet(const std::string &text) override
    {
        // The same text again included, as a screen reader hears every text the box is given;
        // shown at once, as the round reads and clears the box between waits.
        if (!m_memo) {
            setText(widen(text), false);
            UpdateWindow(m_window);
        }
    }

    // The user changed the text: the shared rules say what the box shows.
    void changed()
    {
        // SetWindowTextW sends EN_CHANGE before it returns; without this check setText would come
        // back here and treat its own text as typed.
        if (m_setting)
            return;
        const std::wstring typed = windowText(m_window);
        const std::wstring shown = widen(controls::editChanged(m_control, narrow(typed)));
        // With "ab" typed and "AB" answered, the box is rewritten and the caret stays where the
        // user had it.
        if (shown != typed)
            setText(shown, true);
    }

    // The brush fills the area around the letters and the DC's colours apply to the text. The
    // brush stays owned here: the caller must not delete it.
    HBRUSH colours(HDC dc) const
    {
        SetTextColor(dc, toColorRef(m_look.text));
        SetBkColor(dc, toColorRef(m_look.background));
        return m_brush;
    }

private:
    void create(const ControlImpl &state)
    {
        m_keepsSelection = state.keepsSelection;
        const DWORD style = m_memo ? ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (m_keepsSelection ? ES_NOHIDESEL : 0)
                                   : ES_AUTOHSCROLL;
        const DWORD exStyle = !m_memo && state.frame ? WS_EX_CLIENTEDGE : 0;
        m_window = CreateWindowExW(exStyle, L"EDIT", L"", WS_CHILD | style, 0, 0, 0, 0, m_screen.window, nullptr,
                                   instance(), nullptr);
        if (!m_window)
            throw Error("Не удалось создать поле ввода: " + lastErrorText());
        // The pointer must be stored before the procedure is replaced, as subclassProc uses it
        // without a null check.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Edit::subclassProc)));
        m_screen.addEdit(m_window, m_control);
        m_font = nullptr;
        m_placed = RECT{};
        if (m_memo)
            setText(memoText(state.lines), false);
        else
            setText(widen(state.text), false);
    }

    // The system's procedure is put back before DestroyWindow, so the last messages don't reach
    // this object. Clearing m_window makes a second call do nothing.
    void destroy()
    {
        if (!m_window)
            return;
        m_screen.removeEdit(m_window);
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
        DestroyWindow(m_window);
        m_window = nullptr;
    }

    void setText(const std::wstring &text, bool keepCaret)
    {
        // SetWindowTextW moves the caret to the start, so the selection is read before and
        // restored after: a caret behind the second letter of "ab" stands behind the second of
        // "AB".
        DWORD start = 0, end = 0;
        if (keepCaret)
            SendMessageW(m_window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        m_setting = true;
        SetWindowTextW(m_window, text.c_str());
        m_setting = false;
        if (keepCaret)
            SendMessageW(m_window, EM_SETSEL, start, end);
    }

    // The shared sunken edge: an edit under a theme (Wine's keeps one) would draw a flat frame.
    void paintSunkenEdge() const
    {
        RECT outer{};
        GetWindowRect(m_window, &outer);
        const UINT dpi = m_screen.dpi;
        // The look is laid out in 96-dpi units: a window 150 pixels wide at 144 dpi gives a width
        // of 100.
        const looks::Size size{unscaled(outer.right - outer.left, dpi), unscaled(outer.bottom - outer.top, dpi)};
        // GetWindowDC covers the frame as well, with its origin at the window's outer corner;
        // GetDC would reach the client area alone.
        HDC dc = GetWindowDC(m_window);
        paintLook(dc, looks::sunkenEdge(size), POINT{0, 0}, dpi, m_font);
        ReleaseDC(m_window, dc);
    }

    static LRESULT CALLBACK subclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto *self = reinterpret_cast<Edit *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (msg) {
        case WM_NCPAINT:
            if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
                self->paintSunkenEdge();
                return 0;
            }
            break;
        case WM_KEYDOWN:
            // Tab goes along the screen's focus order, never into the text.
            if (wp == VK_TAB) {
                controls::keyPressed(self->m_control.screen(),
                                     GetKeyState(VK_SHIFT) < 0 ? controls::Key::BackTab : controls::Key::Tab);
                return 0;
            }
            break;
        case WM_CHAR:
            // TranslateMessage queues this character before the Tab key itself is dispatched, so
            // it still arrives here after the focus has moved on.
            if (wp == L'\t')
                return 0;
            break;
        default:
            break;
        }
        return CallWindowProcW(self->m_original, window, msg, wp, lp);
    }

    Control &m_control;
    ScreenWindow &m_screen;
    const bool m_memo;
    HWND m_window = nullptr;
    // The EDIT class's own procedure: it gets the messages subclassProc doesn't handle and is put
    // back by destroy.
    WNDPROC m_original = nullptr;
    // Borrowed from cachedFont and not deleted here, unlike m_brush. Null means the window hasn't
    // been sent its font.
    HFONT m_font = nullptr;
    HBRUSH m_brush = nullptr;
    Look m_look;
    // The device rectangle last given to the window, so an update that moves nothing skips
    // SetWindowPos.
    RECT m_placed{};
    bool m_keepsSelection = false;
    bool m_setting = false;
};

} // namespace

std::unique_ptr<controls::NativeEdit> makeNativeEdit(Control &control, const ControlImpl &state)
{
    return std::make_unique<Edit>(control, state);
}

void editNotification(Control &control, HWND, WORD code)
{
    // The pointer is still null while the Edit is being constructed, so notifications sent during
    // that time are dropped. The cast relies on native holding what makeNativeEdit returned.
    auto *edit = static_cast<Edit *>(implOf(control).native.get());
    if (!edit)
        return;
    if (code == EN_CHANGE)
        edit->changed();
    else if (code == EN_SETFOCUS)
        controls::nativeFocus(control);
}

HBRUSH editColours(const Control &control, HDC dc)
{
    const auto *edit = static_cast<const Edit *>(implOf(control).native.get());
    return edit ? edit->colours(dc) : nullptr;
}

} // namespace platform::win32
