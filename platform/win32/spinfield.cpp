// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spinfield.h"

#include "platform/win32/controlimpl.h"
#include "platform/win32/lookpainter.h"

#include "platform/core/bell.h"
#include "platform/core/spinmodel.h"
#include "platform/error.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// Implements a number field as a window that draws the frame and two arrows around a real Win32
// EDIT child. The number lives only in the edit's text: value() parses it on demand and stepBy()
// rewrites it. Mouse messages on the outer window drive a press on an arrow, whose timing is kept
// by m_repeater and woken by a window timer, while the edit's own messages pass first through
// editorMessage, which filters typing and handles the Up and Down keys. A press holds both the
// mouse capture and the timer, and each way of ending it goes through endPress() to give them
// back.
const wchar_t *spinClass()
{
    static const wchar_t *name = win32::controlClass(L"KorvalenSpin");
    return name;
}

constexpr UINT_PTR repeatTimer = 1;

// The length GetLocaleInfoW returns counts the closing null, so "," gives 2 and the loop copies
// one character. A failure gives 0 and falls back to a point.
std::u32string decimalSeparator()
{
    wchar_t buffer[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
    std::u32string separator;
    for (int i = 0; i + 1 < length; ++i)
        separator += static_cast<char32_t>(buffer[i]);
    return length > 1 ? separator : U".";
}

bool typable(wchar_t c)
{
    // Read once, at the first typed character, and kept while the program runs.
    static const std::u32string separator = decimalSeparator();
    const char32_t typed = c;
    return spin::letsIn(std::u32string_view(&typed, 1), separator);
}

class SpinFieldImpl : public WindowImpl {
public:
    SpinFieldImpl(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
        : WindowImpl(owner, nullptr, spinClass(), WS_CLIPCHILDREN, 0, bounds, look)
        , m_bell(bell ? *bell : m_systemBell)
    {
        // Created with no size; the rescale() at the end of the constructor gives it its font and
        // place.
        m_editor = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, window, nullptr,
                                   win32::instance(), nullptr);
        if (!m_editor)
            throw Error("Не удалось создать поле числа: " + win32::lastErrorText());
        // The pointer has to be stored before the procedure is swapped, as editorMessage uses it
        // without a null check.
        SetWindowLongPtrW(m_editor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_editorProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpinFieldImpl::editorMessage)));
        rescale(implOf(owner).dpi);
    }

    ~SpinFieldImpl() override
    {
        // The edit is a child window, so it may already have been destroyed along with its parent.
        if (IsWindow(m_editor)) {
            // The edit gets its own procedure back first, so the messages of its destruction don't
            // reach this object.
            SetWindowLongPtrW(m_editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_editorProc));
            DestroyWindow(m_editor);
        }
    }

    void setFocus() override
    {
        // A hidden window can't usefully take the focus, so the screen is told to give it once the
        // field is shown.
        if (IsWindowVisible(m_editor))
            SetFocus(m_editor);
        else
            implOf(owner).focusWhenShown(control);
    }
    bool hasFocus() const override { return GetFocus() == m_editor; }
    HWND focusWindow() const override { return m_editor; }

    void setVisible(bool show) override
    {
        // A press on a field being hidden would otherwise keep the timer and the capture.
        if (!show)
            cancelPress();
        WindowImpl::setVisible(show);
    }

    void rescale(UINT dpi) override
    {
        WindowImpl::rescale(dpi);
        // The edit has to have m_font before layout(), which uses the same font to work out its
        // height.
        SendMessageW(m_editor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
        layout();
    }

    std::wstring text() const
    {
        // One extra place for the closing null that GetWindowTextW writes; the second resize cuts
        // to the count actually copied. For "12" the buffer is 3 long, then 2.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_editor)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(m_editor, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    void setText(const std::wstring &text) { SetWindowTextW(m_editor, text.c_str()); }

    int32_t value() const { return spin::valueOf(win32::narrow(text())); }

    void stepBy(int delta)
    {
        setText(win32::widen(spin::stepped(win32::narrow(text()), delta)));
        // Selects the whole number, so that the next typed character replaces it.
        SendMessageW(m_editor, EM_SETSEL, 0, -1);
    }

    // True means the message is finished and result is its answer; false leaves it to the caller.
    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            result = reinterpret_cast<LRESULT>(colour(reinterpret_cast<HDC>(wp)));
            return true;
        case WM_ERASEBKGND:
        case WM_PAINT:
            return paintMessage(msg, result);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (PtInRect(&m_upArrow, p))
                press(+1);
            else if (PtInRect(&m_downArrow, p))
                press(-1);
            else
                focusByMouse();
            return true;
        }
        case WM_MOUSEMOVE:
            // A pressed step of 0 means no arrow is held. While one is, it shows as pressed only
            // with the pointer over it, and sliding back onto it presses it again.
            if (const int step = m_repeater.pressedStep()) {
                const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                setArrowDown(PtInRect(step > 0 ? &m_upArrow : &m_downArrow, p) != FALSE);
            }
            return true;
        case WM_LBUTTONUP:
            if (const int pressed = m_repeater.pressedStep()) {
                const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                // The repeater decides from where the button came up whether a step is still due.
                // It is told before endPress(), whose ReleaseCapture sends WM_CAPTURECHANGED at
                // once; a press still on record would be cancelled there.
                const int step = m_repeater.release(PtInRect(pressed > 0 ? &m_upArrow : &m_downArrow, p) != FALSE);
                endPress();
                if (step)
                    stepBy(step);
            }
            return true;
        case WM_CAPTURECHANGED:
            // Another window has taken the mouse, so the button's release won't arrive here.
            if (m_repeater.pressedStep() && reinterpret_cast<HWND>(lp) != window)
                cancelPress();
            return false;
        case WM_TIMER:
            if (wp == repeatTimer) {
                repeat();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void layout()
    {
        const UINT dpi = implOf(owner).dpi;
        RECT client{};
        GetClientRect(window, &client);
        // The parts are worked out in 96-dpi units and then scaled, so the arrows' hit areas
        // follow the dpi of the screen.
        const looks::SpinParts parts
            = looks::spinParts({win32::unscaled(client.right, dpi), win32::unscaled(client.bottom, dpi)});
        const auto device = [dpi](const Rect &r) {
            return RECT{win32::scaled(r.left, dpi), win32::scaled(r.top, dpi), win32::scaled(r.right(), dpi),
                        win32::scaled(r.bottom(), dpi)};
        };
        m_upArrow = device(parts.up);
        m_downArrow = device(parts.down);
        m_editorArea = device(parts.editor);

        // The edit is as high as its text and centred, as a one-line field shows its number.
        HDC dc = GetDC(m_editor);
        HGDIOBJ old = SelectObject(dc, m_font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The DC's own font goes back in before the release, so m_font isn't left selected in it.
        SelectObject(dc, old);
        ReleaseDC(m_editor, dc);
        const int areaHeight = m_editorArea.bottom - m_editorArea.top;
        const int height = std::min<int>(areaHeight, metrics.tmHeight);
        const int margin = win32::scaled(1, dpi);
        // Half of the spare height goes above the text: in an area of 30 pixels, a 16-pixel font
        // puts the edit 7 pixels down. If the font is taller than the area, the edit takes the
        // area's height and the offset is 0. The margin is on the left only and comes off the
        // width, which stops at 0.
        SetWindowPos(m_editor, nullptr, m_editorArea.left + margin, m_editorArea.top + (areaHeight - height) / 2,
                     std::max<int>(0, m_editorArea.right - m_editorArea.left - margin), height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window, nullptr, FALSE);
    }

    void paint(HDC dc) const override
    {
        RECT client{};
        GetClientRect(window, &client);
        const UINT dpi = implOf(owner).dpi;
        // 1 draws the up arrow pressed, -1 the down arrow and 0 neither, which also covers a held
        // arrow that the pointer has left.
        const int downArrow = m_repeater.arrowDown() ? m_repeater.pressedStep() : 0;
        const looks::Size size{win32::unscaled(client.right, dpi), win32::unscaled(client.bottom, dpi)};
        win32::paintLook(dc, looks::spinField(size, look, downArrow), POINT{0, 0}, dpi, m_font);
    }

    void focusByMouse()
    {
        if (GetFocus() == m_editor)
            return;
        // SetFocus sends WM_SETFOCUS to the edit before it returns, so the flag only has to be set
        // around the call. It keeps editorMessage from selecting the whole text.
        m_mouseFocus = true;
        SetFocus(m_editor);
        m_mouseFocus = false;
    }

    // Starts a press but doesn't change the number itself: steps come from repeat() while the
    // arrow is held, or from the button's release.
    void press(int step)
    {
        focusByMouse();
        m_repeater.press(step);
        SetCapture(window);
        scheduleRepeat();
        InvalidateRect(window, nullptr, FALSE);
    }

    void setArrowDown(bool down)
    {
        // Moves come often; the field is redrawn only when the arrow's look changes.
        if (down == m_repeater.arrowDown())
            return;
        m_repeater.pointerOver(down);
        InvalidateRect(window, nullptr, FALSE);
    }

    void cancelPress()
    {
        // Does nothing without a press, so setVisible() can call it on every hide.
        if (!m_repeater.pressedStep())
            return;
        m_repeater.cancel();
        endPress();
    }

    void endPress()
    {
        KillTimer(window, repeatTimer);
        // After WM_CAPTURECHANGED the mouse may belong to another window, whose capture must be
        // left alone.
        if (GetCapture() == window)
            ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
    }

    // A timer may fire a little before its time: it is then set again for the rest.
    void scheduleRepeat()
    {
        // The lower bound also catches a step that is already overdue: a negative wait, cast to
        // UINT, would become a delay of weeks. Setting a timer with the same id replaces the old
        // one, so there is one at a time.
        SetTimer(window, repeatTimer, static_cast<UINT>(std::max<int64_t>(USER_TIMER_MINIMUM, m_repeater.msToNext())),
                 nullptr);
    }

    void repeat()
    {
        // KillTimer doesn't remove a WM_TIMER already in the queue, so one can arrive after the
        // press has ended.
        if (!m_repeater.pressedStep()) {
            KillTimer(window, repeatTimer);
            return;
        }
        if (const int step = m_repeater.fire())
            stepBy(step);
        scheduleRepeat();
    }

    // Stands in front of the edit's own procedure. Messages it doesn't answer itself go on to
    // m_editorProc, without which the edit wouldn't work.
    static LRESULT CALLBACK editorMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto *self = reinterpret_cast<SpinFieldImpl *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // Comes before the switch, so a Tab that moves between controls isn't refused as an
        // untypable character.
        if (win32::tabKey(implOf(self->owner), msg, wp))
            return 0;
        switch (msg) {
        case WM_CHAR:
            if (!typable(static_cast<wchar_t>(wp))) {
                self->m_bell.ring();
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wp == VK_UP || wp == VK_DOWN) {
                // The key is kept from the edit, which would move its caret and undo the selection
                // that stepBy() makes.
                self->stepBy(wp == VK_UP ? 1 : -1);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // A click places the caret where it lands; only keyboard focus selects everything.
            self->m_mouseFocus = true;
            const LRESULT result = CallWindowProcW(self->m_editorProc, hwnd, msg, wp, lp);
            self->m_mouseFocus = false;
            return result;
        }
        case WM_SETFOCUS: {
            // The edit handles the focus first, so that the selection is made on an edit already
            // set up for it.
            const LRESULT result = CallWindowProcW(self->m_editorProc, hwnd, msg, wp, lp);
            if (!self->m_mouseFocus)
                SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return result;
        }
        default:
            break;
        }
        return CallWindowProcW(self->m_editorProc, hwnd, msg, wp, lp);
    }

    HWND m_editor = nullptr;
    WNDPROC m_editorProc = nullptr;
    // In device pixels of the outer window, set by layout(). Mouse positions can be tested against
    // them without conversion.
    RECT m_editorArea{}, m_upArrow{}, m_downArrow{};
    spin::Repeat m_repeater;
    bool m_mouseFocus = false;
    // A refused key rings the bell, the same Bell the other backends ring.
    SystemBell m_systemBell;
    // A bell passed in is only referred to, so it has to outlive the field; with none given this
    // refers to m_systemBell, declared above it.
    Bell &m_bell;
};

// The cast relies on the constructor below, which gives each SpinField a SpinFieldImpl.
SpinFieldImpl &self(const SpinField &field) { return static_cast<SpinFieldImpl &>(implOf(field)); }

} // namespace

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
    : Control(owner, std::make_unique<SpinFieldImpl>(owner, bounds, look, bell))
{
}

SpinField::~SpinField() = default;

std::string SpinField::text() const { return win32::narrow(self(*this).text()); }

void SpinField::setText(const std::string &text) { self(*this).setText(win32::widen(text)); }

int32_t SpinField::value() const { return self(*this).value(); }

} // namespace platform
