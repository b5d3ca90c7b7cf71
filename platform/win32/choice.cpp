// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/choice.h"

#include "platform/win32/lookpainter.h"

namespace platform::win32 {

namespace {

// controlClass() runs on the first call alone; later controls reuse the name it returned.
const wchar_t *choiceClass()
{
    static const wchar_t *name = controlClass(L"KorvalenChoice");
    return name;
}

// lp holds client coordinates as two signed 16-bit halves. With the mouse captured they can be
// negative: a low word of 0xFFFB must read as -5, not 65531. The right and bottom edges count as
// outside, so in a control 100 wide x = 99 is inside and x = 100 is not.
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
    // The base constructor leaves the window with no size and no font of ours; this gives it both.
    rescale(implOf(owner).dpi);
}

// Changes the mark and repaints, but does not call clicked(), so setting the state from code never
// counts as a click.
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
    // Tab comes before everything else, so neither key() nor the original procedure sees it.
    if (tabKey(implOf(owner), msg, wp))
        return true;
    switch (msg) {
    case WM_ERASEBKGND:
    case WM_PAINT:
        return paintMessage(msg, result);
    case WM_SETTEXT:
    case WM_ENABLE:
        // The original procedure stores the new text first, because paint() reads the caption back
        // from the window.
        result = CallWindowProcW(m_original, window, msg, wp, lp);
        InvalidateRect(window, nullptr, FALSE);
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Once the focus is gone, the release of Space goes to another window, so a press by key
        // has to end here. A press by mouse goes on, as the capture still brings its release.
        if (msg == WM_KILLFOCUS && !m_mouseHeld)
            setPressed(false);
        InvalidateRect(window, nullptr, FALSE);
        return false;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; handling it as a plain press
    // makes both count.
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        // With the capture, the release arrives even when the mouse has left the control.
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
            // Cleared before ReleaseCapture(), which sends WM_CAPTURECHANGED at once; that case
            // would otherwise take this release for a lost capture. clicked() comes last, when the
            // press is fully undone. A press dragged off and released outside clicks nothing.
            m_mouseHeld = false;
            const bool over = inside(window, lp);
            ReleaseCapture();
            setPressed(false);
            if (over)
                clicked();
        }
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so no release will come: the press ends without a
        // click.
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
        // The click comes on release, and only if the press was seen here: Space pressed in
        // another window and let go in this one does nothing.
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
        // The window is not a system button, so it has to answer from its own state.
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
    FillRect(dc, &client, m_brush); // the edge pixels a scaled drawing may leave
    const int length = GetWindowTextLengthW(window);
    std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(window, caption.data(), length + 1)));
    const looks::ChoiceState state{m_checked, m_pressed, GetFocus() == window, IsWindowEnabled(window) != FALSE};
    // The looks work in 96-dpi layout pixels: 300 device pixels at 144 dpi are 200 here, and
    // paintLook() gets the dpi to scale back.
    const looks::Size size{unscaled(width, dpi), unscaled(height, dpi)};
    const looks::MeasureText measure = measureIn(m_font, dpi);
    const std::string text = narrow(caption);
    paintLook(dc,
              m_kind == Kind::Radio ? looks::radioButton(size, look, text, state, measure)
                                    : looks::checkBox(size, look, text, state, measure),
              POINT{0, 0}, dpi, m_font);

    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace platform::win32
