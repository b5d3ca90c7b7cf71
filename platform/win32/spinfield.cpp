// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spinfield.h"

#include "platform/win32/choicebutton.h"

#include "platform/beep.h"
#include "platform/error.h"
#include "platform/intconv.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

const wchar_t *spinClass()
{
    static const wchar_t *name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW; // WindowImpl subclasses every window it makes
        wc.hInstance = win32::instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"KorvalenSpin";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

constexpr UINT_PTR repeatTimer = 1;

// Frame and arrow faces are shades between the background and a neutral grey, the glyphs in
// the text colour, as the Linux build draws them.
COLORREF towardsGrey(Colour c, int percent)
{
    auto part = [&](int v) { return v + (128 - v) * percent / 100; };
    return RGB(part(c.r), part(c.g), part(c.b));
}

std::wstring decimalSeparator()
{
    wchar_t buffer[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
    return length > 1 ? std::wstring(buffer, static_cast<size_t>(length - 1)) : L".";
}

// What typing lets in: digits, signs, the decimal separator and control keys but Enter.
bool typable(wchar_t c)
{
    if (c == L'\r')
        return false;
    if (c < 0x20 || c == 0x7F)
        return true;
    if ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-')
        return true;
    static const std::wstring separator = decimalSeparator();
    return separator.find(c) != std::wstring::npos;
}

class SpinFieldImpl : public WindowImpl {
public:
    SpinFieldImpl(Screen &owner, const Rect &bounds, const Look &look)
        : WindowImpl(owner, nullptr, spinClass(), WS_CLIPCHILDREN, 0, bounds, look)
    {
        editor = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, window, nullptr,
                                 win32::instance(), nullptr);
        if (!editor)
            throw Error("Не удалось создать поле числа: " + win32::lastErrorText());
        SetWindowLongPtrW(editor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        editorProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpinFieldImpl::editorMessage)));
        rescale(owner.impl().dpi);
    }

    ~SpinFieldImpl() override
    {
        if (IsWindow(editor)) {
            SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editorProc));
            DestroyWindow(editor);
        }
    }

    void setFocus() override
    {
        if (IsWindowVisible(editor))
            SetFocus(editor);
        else
            owner.impl().focusWhenShown(control);
    }
    bool hasFocus() const override { return GetFocus() == editor; }
    HWND focusWindow() const override { return editor; }

    void setVisible(bool show) override
    {
        if (!show)
            cancelPress();
        WindowImpl::setVisible(show);
    }

    void rescale(UINT dpi) override
    {
        WindowImpl::rescale(dpi);
        SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        layout();
    }

    std::wstring text() const
    {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(editor)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(editor, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    void setText(const std::wstring &text) { SetWindowTextW(editor, text.c_str()); }

    int32_t value() const { return strToIntDef(win32::narrow(text()), 0); }

    void stepBy(int delta)
    {
        using Limits = std::numeric_limits<int32_t>;
        const int64_t next = std::clamp<int64_t>(int64_t{value()} + delta, Limits::min(), Limits::max());
        setText(std::to_wstring(next));
        SendMessageW(editor, EM_SETSEL, 0, -1);
    }

    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            result = reinterpret_cast<LRESULT>(colour(reinterpret_cast<HDC>(wp)));
            return true;
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            paint(dc);
            EndPaint(window, &ps);
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (PtInRect(&upArrow, p))
                press(+1);
            else if (PtInRect(&downArrow, p))
                press(-1);
            else
                focusByMouse();
            return true;
        }
        case WM_MOUSEMOVE:
            if (pressedStep) {
                const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                setArrowDown(PtInRect(pressedStep > 0 ? &upArrow : &downArrow, p) != FALSE);
            }
            return true;
        case WM_LBUTTONUP:
            if (pressedStep) {
                const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                const int step = pressedStep;
                const bool over = PtInRect(step > 0 ? &upArrow : &downArrow, p) != FALSE;
                cancelPress();
                if (over)
                    stepBy(step);
            }
            return true;
        case WM_CAPTURECHANGED:
            if (pressedStep && reinterpret_cast<HWND>(lp) != window)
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
        const UINT dpi = owner.impl().dpi;
        RECT client{};
        GetClientRect(window, &client);
        const int line = std::max(1, win32::scaled(1, dpi));
        const RECT inner{line, line, client.right - line, client.bottom - line};
        const int arrowLeft = std::max<int>(inner.left, inner.right - win32::scaled(SpinField::ArrowWidth, dpi));
        const int upHeight = std::max<int>(0, (inner.bottom - inner.top - line) / 2);
        upArrow = RECT{arrowLeft, inner.top, inner.right, inner.top + upHeight};
        downArrow = RECT{arrowLeft, inner.top + upHeight + line, inner.right, inner.bottom};
        editorArea = RECT{inner.left, inner.top, std::max<int>(inner.left, arrowLeft - line), inner.bottom};

        // The edit is as high as its text and centred, as a one-line field shows its number.
        HDC dc = GetDC(editor);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(editor, dc);
        const int areaHeight = editorArea.bottom - editorArea.top;
        const int height = std::min<int>(areaHeight, metrics.tmHeight);
        const int margin = win32::scaled(1, dpi);
        SetWindowPos(editor, nullptr, editorArea.left + margin, editorArea.top + (areaHeight - height) / 2,
                     std::max<int>(0, editorArea.right - editorArea.left - margin), height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window, nullptr, FALSE);
    }

    void paint(HDC dc) const
    {
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH lines = CreateSolidBrush(towardsGrey(look.background, 75));
        FillRect(dc, &client, lines);
        DeleteObject(lines);
        FillRect(dc, &editorArea, brush);
        paintArrow(dc, upArrow, +1);
        paintArrow(dc, downArrow, -1);
    }

    void paintArrow(HDC dc, const RECT &area, int step) const
    {
        const bool down = pressedStep == step && arrowDown;
        HBRUSH face = CreateSolidBrush(towardsGrey(look.background, down ? 60 : 30));
        FillRect(dc, &area, face);
        DeleteObject(face);
        // A solid triangle drawn row by row stays crisp at this size.
        const UINT dpi = owner.impl().dpi;
        const int width = area.right - area.left, height = area.bottom - area.top;
        const int unit = std::max(1, win32::scaled(1, dpi));
        const int rows = std::clamp(std::min((width / unit - 5) / 2, (height / unit + 1) / 2 - 1), 1, 6);
        const int centre = area.left + (width - unit) / 2;
        const int top = area.top + (height - rows * unit) / 2;
        HBRUSH ink = CreateSolidBrush(win32::colorOf(look.text));
        for (int row = 0; row < rows; ++row) {
            const int half = (step > 0 ? row : rows - 1 - row) * unit;
            const RECT bar{centre - half, top + row * unit, centre + half + unit, top + (row + 1) * unit};
            FillRect(dc, &bar, ink);
        }
        DeleteObject(ink);
    }

    void focusByMouse()
    {
        if (GetFocus() == editor)
            return;
        mouseFocus = true;
        SetFocus(editor);
        mouseFocus = false;
    }

    void press(int step)
    {
        focusByMouse();
        pressedStep = step;
        arrowDown = true;
        SetCapture(window);
        pressedAt = Clock::now();
        repeats = 0;
        scheduleRepeat();
        InvalidateRect(window, nullptr, FALSE);
    }

    void setArrowDown(bool down)
    {
        if (down == arrowDown)
            return;
        arrowDown = down;
        InvalidateRect(window, nullptr, FALSE);
    }

    void cancelPress()
    {
        if (!pressedStep)
            return;
        pressedStep = 0;
        arrowDown = false;
        KillTimer(window, repeatTimer);
        if (GetCapture() == window)
            ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
    }

    Clock::duration nextRepeatDue() const
    {
        return std::chrono::milliseconds(SpinField::RepeatDelayMs + repeats * SpinField::RepeatIntervalMs);
    }

    // Every repeat is timed from the press, so lateness never adds up. A timer may fire a little
    // before its time: it is then set again for the rest, so no repeat comes early.
    void scheduleRepeat()
    {
        const auto remaining = nextRepeatDue() - (Clock::now() - pressedAt);
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
        SetTimer(window, repeatTimer, static_cast<UINT>(std::max<long long>(USER_TIMER_MINIMUM, ms)), nullptr);
    }

    // With the pointer off the arrow the repeats pass without a step, so coming back resumes
    // them at the same pace; a late repeat takes the place of those it missed.
    void repeat()
    {
        if (!pressedStep) {
            KillTimer(window, repeatTimer);
            return;
        }
        const auto elapsed = Clock::now() - pressedAt;
        if (elapsed >= nextRepeatDue()) {
            const auto sinceFirst = elapsed - std::chrono::milliseconds(SpinField::RepeatDelayMs);
            repeats = static_cast<int>(sinceFirst / std::chrono::milliseconds(SpinField::RepeatIntervalMs)) + 1;
            if (arrowDown)
                stepBy(pressedStep);
        }
        scheduleRepeat();
    }

    static LRESULT CALLBACK editorMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto *self = reinterpret_cast<SpinFieldImpl *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (win32::tabKey(self->owner.impl(), msg, wp))
            return 0;
        switch (msg) {
        case WM_CHAR:
            if (!typable(static_cast<wchar_t>(wp))) {
                beep();
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wp == VK_UP || wp == VK_DOWN) {
                self->stepBy(wp == VK_UP ? 1 : -1);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // A click places the caret where it lands; only keyboard focus selects everything.
            self->mouseFocus = true;
            const LRESULT result = CallWindowProcW(self->editorProc, hwnd, msg, wp, lp);
            self->mouseFocus = false;
            return result;
        }
        case WM_SETFOCUS: {
            const LRESULT result = CallWindowProcW(self->editorProc, hwnd, msg, wp, lp);
            if (!self->mouseFocus)
                SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return result;
        }
        default:
            break;
        }
        return CallWindowProcW(self->editorProc, hwnd, msg, wp, lp);
    }

    HWND editor = nullptr;
    WNDPROC editorProc = nullptr;
    RECT editorArea{}, upArrow{}, downArrow{};
    int pressedStep = 0; // +1 or -1 while an arrow is held
    bool arrowDown = false;
    bool mouseFocus = false;
    Clock::time_point pressedAt;
    int repeats = 0;
};

SpinFieldImpl &self(const SpinField &field)
{
    return static_cast<SpinFieldImpl &>(field.impl());
}

} // namespace

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<SpinFieldImpl>(owner, bounds, look))
{
}

SpinField::~SpinField() = default;

std::string SpinField::text() const
{
    return win32::narrow(self(*this).text());
}

void SpinField::setText(const std::string &text)
{
    self(*this).setText(win32::widen(text));
}

int32_t SpinField::value() const
{
    return self(*this).value();
}

void SpinField::stepBy(int delta)
{
    self(*this).stepBy(delta);
}

} // namespace platform
