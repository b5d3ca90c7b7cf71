// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/choice.h"

#include <algorithm>

namespace platform::win32 {

namespace {

const wchar_t *choiceClass()
{
    static const wchar_t *name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW; // WindowImpl subclasses every window it makes
        wc.hInstance = instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"KorvalenChoice";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

COLORREF mix(Colour from, Colour to, int percent)
{
    auto part = [&](int a, int b) { return a + (b - a) * percent / 100; };
    return RGB(part(from.r, to.r), part(from.g, to.g), part(from.b, to.b));
}

bool inside(HWND window, LPARAM lp)
{
    RECT client{};
    GetClientRect(window, &client);
    const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    return PtInRect(&client, p) != FALSE;
}

} // namespace

ChoiceImpl::ChoiceImpl(Screen &owner, HWND parent, Kind kind, const Rect &bounds, const Look &look,
                       const std::string &caption)
    : WindowImpl(owner, parent, choiceClass(), 0, 0, bounds, look, caption)
    , m_kind(kind)
{
    rescale(implOf(owner).dpi);
}

void ChoiceImpl::setChecked(bool on)
{
    if (on == m_checked)
        return;
    m_checked = on;
    InvalidateRect(window, nullptr, FALSE);
}

void ChoiceImpl::setPressed(bool on)
{
    if (on == m_pressed)
        return;
    m_pressed = on;
    InvalidateRect(window, nullptr, FALSE);
}

bool ChoiceImpl::message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result)
{
    if (tabKey(implOf(owner), msg, wp))
        return true;
    switch (msg) {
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
    case WM_SETTEXT:
    case WM_ENABLE:
        result = CallWindowProcW(m_original, window, msg, wp, lp);
        InvalidateRect(window, nullptr, FALSE);
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_KILLFOCUS && !m_mouseHeld)
            setPressed(false);
        InvalidateRect(window, nullptr, FALSE);
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        SetCapture(window);
        m_mouseHeld = true;
        setPressed(true);
        return true;
    case WM_MOUSEMOVE:
        if (m_mouseHeld)
            setPressed(inside(window, lp));
        return true;
    case WM_LBUTTONUP:
        if (m_mouseHeld) {
            m_mouseHeld = false;
            const bool over = inside(window, lp);
            ReleaseCapture();
            setPressed(false);
            if (over)
                clicked();
        }
        return true;
    case WM_CAPTURECHANGED:
        if (m_mouseHeld && reinterpret_cast<HWND>(lp) != window) {
            m_mouseHeld = false;
            setPressed(false);
        }
        return false;
    case WM_KEYDOWN:
        if (wp == VK_SPACE) {
            if (!m_mouseHeld)
                setPressed(true);
            return true;
        }
        return key(static_cast<UINT>(wp));
    case WM_KEYUP:
        if (wp == VK_SPACE && m_pressed && !m_mouseHeld) {
            setPressed(false);
            clicked();
            return true;
        }
        return false;
    case BM_CLICK:
        clicked();
        result = 0;
        return true;
    case BM_GETCHECK:
        result = m_checked ? BST_CHECKED : BST_UNCHECKED;
        return true;
    case WM_GETDLGCODE:
        result = DLGC_BUTTON | (m_kind == Kind::Radio ? DLGC_RADIOBUTTON : 0);
        return true;
    default:
        return false;
    }
}

void ChoiceImpl::paint(HDC target) const
{
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen first: a click repaints the whole control and must not flicker.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

    const UINT dpi = implOf(owner).dpi;
    FillRect(dc, &client, m_brush);

    const COLORREF ink = win32::toColorRef(look.text);
    const int side = scaled(13, dpi);
    const int top = (height - side) / 2;
    HPEN pen = CreatePen(PS_SOLID, std::max(1, scaled(1, dpi)), ink);
    HBRUSH face
        = CreateSolidBrush(m_pressed ? mix(look.background, look.text, 30) : win32::toColorRef(look.background));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, face);
    if (m_kind == Kind::Radio) {
        Ellipse(dc, 0, top, side, top + side);
        if (m_checked) {
            HBRUSH dot = CreateSolidBrush(ink);
            SelectObject(dc, dot);
            const int inset = scaled(4, dpi);
            Ellipse(dc, inset, top + inset, side - inset, top + side - inset);
            SelectObject(dc, face);
            DeleteObject(dot);
        }
    } else {
        Rectangle(dc, 0, top, side, top + side);
        if (m_checked) {
            HPEN tick = CreatePen(PS_SOLID, std::max(2, scaled(2, dpi)), ink);
            SelectObject(dc, tick);
            const POINT points[] = {{scaled(3, dpi), top + scaled(6, dpi)},
                                    {scaled(5, dpi), top + scaled(9, dpi)},
                                    {scaled(10, dpi), top + scaled(3, dpi)}};
            Polyline(dc, points, 3);
            SelectObject(dc, pen);
            DeleteObject(tick);
        }
    }

    const int length = GetWindowTextLengthW(window);
    std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(window, caption.data(), length + 1)));
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT text{side + scaled(4, dpi), 0, width, height};
    RECT extent = text;
    DrawTextW(dc, caption.c_str(), -1, &extent, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int textHeight = extent.bottom - extent.top;
    extent.top = (height - textHeight) / 2;
    extent.bottom = extent.top + textHeight;
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    if (GetFocus() == window) {
        // The focus frame in the text colour: DrawFocusRect's inverted dots vanish on some Looks.
        HPEN dots = CreatePen(PS_DOT, 1, ink);
        SelectObject(dc, dots);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, extent.left - 1, std::max(0L, extent.top - 1), std::min<LONG>(width, extent.right + 2),
                  std::min<LONG>(height, extent.bottom + 1));
        SelectObject(dc, pen);
        DeleteObject(dots);
    }

    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(face);
    DeleteObject(pen);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace platform::win32
