// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/editbox.h"

#include "platform/win32/controlimpl.h"
#include "platform/win32/lookpainter.h"

#include <algorithm>

namespace platform {

namespace {

// Wraps a native EDIT control as a one-line text box. The control's window holds the state: the
// text and the read-only, upper-case and frame flags are read from it and written to it, with no
// copies kept here. The public methods reach that window through self(), and text is converted
// between UTF-8 and UTF-16 on the way. The control paints its own contents, while WM_NCPAINT is
// caught to draw the shared sunken edge.
std::string windowText(HWND window)
{
    // One extra place for the terminating null that GetWindowTextW writes. Its return value leaves
    // the null out, so the resize trims the string to the real text.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return win32::narrow(text);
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
        // Without the client-edge style there is no frame to draw, so the message is declined and
        // setFrame(false) really ends the custom painting.
        if (msg != WM_NCPAINT || !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
            return false;
        paintSunkenEdge();
        result = 0;
        return true;
    }

private:
    // The shared sunken edge: an edit under a theme (Wine's keeps one even after
    // SetWindowTheme) would draw a flat frame instead.
    void paintSunkenEdge() const
    {
        RECT outer{};
        GetWindowRect(window, &outer);
        // The look is described in 96-dpi pixels, so the window's size is scaled back first and
        // paintLook scales it up again.
        const UINT dpi = implOf(owner).dpi;
        const looks::Size size{win32::unscaled(outer.right - outer.left, dpi),
                               win32::unscaled(outer.bottom - outer.top, dpi)};
        // The window's DC, unlike a client DC, covers the frame and has its origin at the window's
        // outer corner, hence the zero origin below.
        HDC dc = GetWindowDC(window);
        win32::paintLook(dc, looks::sunkenEdge(size), POINT{0, 0}, dpi, m_font);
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
    // Done on the UTF-16 copy, where a Cyrillic letter is a single unit that can be changed in
    // place.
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

// Sent as a message because an edit control does not take a change of ES_READONLY written straight
// into its style.
void EditBox::setReadOnly(bool readOnly) { SendMessageW(self(*this).window, EM_SETREADONLY, readOnly, 0); }

bool EditBox::hasFrame() const { return (GetWindowLongPtrW(self(*this).window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }

void EditBox::setFrame(bool frame)
{
    HWND window = self(*this).window;
    const LONG_PTR old = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, frame ? old | WS_EX_CLIENTEDGE : old & ~LONG_PTR(WS_EX_CLIENTEDGE));
    // Windows keeps the old frame until SWP_FRAMECHANGED makes it work out the client area again;
    // the other flags leave position, size, order and activation alone.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace platform
