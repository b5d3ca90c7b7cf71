// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/editbox.h"

#include "platform/win32/controlimpl.h"

#include <algorithm>

namespace platform {

namespace {

std::string windowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return win32::narrow(text);
}

void fill(HDC dc, const RECT &area, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

class EditBoxImpl : public WindowImpl {
public:
    EditBoxImpl(Screen &owner, const Rect &bounds, const Look &look)
        : WindowImpl(owner, nullptr, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds, look)
    {
        rescale(implOf(owner).dpi);
    }

    bool message(UINT msg, WPARAM, LPARAM, LRESULT &result) override
    {
        if (msg != WM_NCPAINT || !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
            return false;
        paintSunkenEdge();
        result = 0;
        return true;
    }

private:
    // The classic sunken client edge in fixed greys: an edit under a theme (Wine's keeps one
    // even after SetWindowTheme) would draw a flat frame instead.
    void paintSunkenEdge() const
    {
        RECT outer{}, client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        const int line = std::max(1, static_cast<int>(width - client.right) / 4);
        HDC dc = GetWindowDC(window);
        const auto ring = [&](int inset, COLORREF topLeft, COLORREF bottomRight) {
            const int l = inset, t = inset, r = width - inset, b = height - inset;
            fill(dc, {l, b - line, r, b}, bottomRight);
            fill(dc, {r - line, t, r, b}, bottomRight);
            fill(dc, {l, t, r - line, t + line}, topLeft);
            fill(dc, {l, t, l + line, b - line}, topLeft);
        };
        ring(0, RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF));
        ring(line, RGB(0x40, 0x40, 0x40), RGB(0xD4, 0xD0, 0xC8));
        ReleaseDC(window, dc);
    }
};

EditBoxImpl &self(const EditBox &box) { return static_cast<EditBoxImpl &>(implOf(box)); }

LONG_PTR style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

} // namespace

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<EditBoxImpl>(owner, bounds, look))
{
}

EditBox::~EditBox() = default;

std::string EditBox::text() const { return windowText(self(*this).window); }

void EditBox::setText(const std::string &text)
{
    HWND window = self(*this).window;
    std::wstring wide = win32::widen(text);
    if (isUpperCase())
        CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    SetWindowTextW(window, wide.c_str());
    // A change of text repaints at once, as the round reads and clears the box between waits.
    UpdateWindow(window);
}

bool EditBox::isUpperCase() const { return (style(self(*this).window) & ES_UPPERCASE) != 0; }

void EditBox::setUpperCase(bool upper)
{
    HWND window = self(*this).window;
    // ES_UPPERCASE may change after creation; it covers typing and pasting, Cyrillic included.
    const LONG_PTR old = style(window);
    SetWindowLongPtrW(window, GWL_STYLE, upper ? old | ES_UPPERCASE : old & ~LONG_PTR(ES_UPPERCASE));
}

bool EditBox::isReadOnly() const { return (style(self(*this).window) & ES_READONLY) != 0; }

void EditBox::setReadOnly(bool readOnly) { SendMessageW(self(*this).window, EM_SETREADONLY, readOnly, 0); }

bool EditBox::hasFrame() const { return (GetWindowLongPtrW(self(*this).window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }

void EditBox::setFrame(bool frame)
{
    HWND window = self(*this).window;
    const LONG_PTR old = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, frame ? old | WS_EX_CLIENTEDGE : old & ~LONG_PTR(WS_EX_CLIENTEDGE));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace platform
