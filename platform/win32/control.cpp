// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/controlimpl.h"

#include "platform/error.h"

#include <algorithm>

namespace platform {

namespace {

// Visual styles draw radio buttons, check boxes and group captions in the theme's colours;
// without a theme they take ours from WM_CTLCOLOR*. uxtheme is looked up so Windows without
// it still runs.
void dropTheme(HWND window)
{
    using SetWindowThemeFn = HRESULT(WINAPI *)(HWND, LPCWSTR, LPCWSTR);
    // Loaded once and never freed, since the function pointer kept below points into it. If the
    // library or the function is missing, the call does nothing.
    static HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
    static const auto setWindowTheme
        = uxtheme
              ? reinterpret_cast<SetWindowThemeFn>(reinterpret_cast<void *>(GetProcAddress(uxtheme, "SetWindowTheme")))
              : nullptr;
    if (setWindowTheme)
        setWindowTheme(window, L"", L"");
}

} // namespace

// Without a parent the control sits directly in the screen's window; with one, such as a group
// box, its position is relative to that parent.
WindowImpl::WindowImpl(Screen &owner, HWND parent, const wchar_t *windowClass, DWORD style, DWORD exStyle,
                       const Rect &bounds, const Look &look, const std::string &text)
    : ControlImpl(owner, bounds)
    , look(look)
    , m_parent(parent ? parent : implOf(owner).window)
    , m_windowClass(windowClass)
    , m_exStyle(exStyle)
{
    m_brush = CreateSolidBrush(win32::toColorRef(look.background));
    // The window starts at 0, 0 with no size. Place and font come from rescale(), which the
    // derived constructor calls, as ChoiceImpl does: a virtual call from here would not reach a
    // derived rescale() or placement().
    create(style | WS_CHILD | WS_VISIBLE, win32::widen(text));
    // Windowed controls stay above what the screen paints: the screen clips its children.
    implOf(owner).windows.push_back(this);
}

// Uses the style as given, adding neither WS_CHILD nor WS_VISIBLE, and throws if the window cannot
// be made.
void WindowImpl::create(DWORD style, const std::wstring &text)
{
    window = CreateWindowExW(m_exStyle, m_windowClass, text.c_str(), style, 0, 0, 0, 0, m_parent, nullptr,
                             win32::instance(), nullptr);
    if (!window)
        throw Error("Не удалось создать элемент окна " + win32::narrow(m_windowClass) + ": " + win32::lastErrorText());
    dropTheme(window);
    // Must be stored before the procedure is replaced: subclassProc() uses this pointer without a
    // check. Messages sent during creation still go to the class's own procedure.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowImpl::subclassProc)));
}

WindowImpl::~WindowImpl()
{
    // Taken off the list first, so that no colour request or command is routed to an object being
    // destroyed.
    std::erase(implOf(owner).windows, this);
    if (window) {
        // DestroyWindow() sends messages; with the original procedure back they no longer reach
        // message() on a half-destroyed object. The font and brush go after the window that uses
        // them.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
        DestroyWindow(window);
    }
    if (m_font)
        DeleteObject(m_font);
    DeleteObject(m_brush);
}

// Text, focus and place in the stacking order are read before the old window goes, as they go with
// it. The object stays in the screen's list, so its creation order is kept. The style must include
// WS_CHILD, and WS_VISIBLE if the window is to show.
void WindowImpl::recreate(DWORD style)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    const bool focused = GetFocus() == window;
    // The window just above this one, to be put back below it; null means it was on top.
    HWND after = GetWindow(window, GW_HWNDPREV);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
    DestroyWindow(window);
    create(style, text);
    SetWindowPos(window, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_font)
        DeleteObject(m_font), m_font = nullptr;
    // The new window has neither size nor font yet; this sets both, and the focus is returned only
    // after that.
    rescale(implOf(owner).dpi);
    if (focused)
        SetFocus(window);
}

// message() has the first say. What it leaves is tried as a colour request or command from a child
// window, and the rest goes to the original procedure.
LRESULT CALLBACK WindowImpl::subclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *self = reinterpret_cast<WindowImpl *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (self->message(msg, wp, lp, result))
        return result;
    // Children of a group box send their colour requests to it; answer them here.
    if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLOREDIT) {
        // lp is the asking child's window and wp its drawing context. A window that is not in the
        // screen's list falls through to the original procedure.
        for (WindowImpl *impl : implOf(self->owner).windows)
            if (impl->window == reinterpret_cast<HWND>(lp))
                return reinterpret_cast<LRESULT>(impl->colour(reinterpret_cast<HDC>(wp)));
    }
    // lp is zero for menu and accelerator commands. A child's notification is handed to that
    // child's own message(), with WM_APP added so it cannot be confused with a WM_COMMAND sent to
    // the child itself.
    if (msg == WM_COMMAND && lp) {
        for (WindowImpl *impl : implOf(self->owner).windows)
            if (impl->window == reinterpret_cast<HWND>(lp) && impl->message(WM_APP + WM_COMMAND, wp, lp, result))
                return result;
    }
    return CallWindowProcW(self->m_original, hwnd, msg, wp, lp);
}

bool WindowImpl::message(UINT, WPARAM, LPARAM, LRESULT &) { return false; }

// Call it for these two messages alone: anything but WM_ERASEBKGND is treated as a paint.
// BeginPaint() also marks the area as drawn; without it Windows would keep sending WM_PAINT.
bool WindowImpl::paintMessage(UINT msg, LRESULT &result)
{
    if (msg == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint(dc);
    EndPaint(window, &ps);
    return true;
}

// The brush still belongs to this object; the caller must not delete it.
HBRUSH WindowImpl::colour(HDC dc) const
{
    SetTextColor(dc, win32::toColorRef(look.text));
    SetBkColor(dc, win32::toColorRef(look.background));
    return m_brush;
}

void WindowImpl::rescale(UINT dpi)
{
    HFONT fresh = win32::createFont(look.font.face, look.font.pixelHeight, look.font.bold, dpi);
    // The window switches to the new font before the old one is deleted, so it never holds a
    // deleted font.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fresh), TRUE);
    if (m_font)
        DeleteObject(m_font);
    m_font = fresh;
    const Rect at = placement();
    // The edges are scaled and the size is their difference, so controls that share an edge in the
    // layout still meet on the display. Left 10 and right 30 at 144 dpi become 15 and 45, a width
    // of 30.
    SetWindowPos(window, nullptr, win32::scaled(at.left, dpi), win32::scaled(at.top, dpi),
                 win32::scaled(at.right(), dpi) - win32::scaled(at.left, dpi),
                 win32::scaled(at.bottom(), dpi) - win32::scaled(at.top, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowImpl::setGeometry(const Rect &rect)
{
    // Moved first, because rescale() reads the new place through placement().
    m_area.moveTo(rect);
    rescale(implOf(owner).dpi);
}

void WindowImpl::setVisible(bool show)
{
    m_area.setVisible(show);
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
}

void WindowImpl::setFocus()
{
    // False also when a parent is hidden, as on a screen not yet shown. The wish is then
    // remembered for when the screen is shown.
    if (IsWindowVisible(window))
        SetFocus(window);
    else
        implOf(owner).focusWhenShown(control);
}

bool WindowImpl::hasFocus() const { return GetFocus() == window; }

// ---- Control

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : m_owner(owner), d(std::move(impl))
{
    // Set before attached(), which may already need the way back to its control.
    d->control = this;
    d->attached();
}

// Runs before d is destroyed, so the screen's focus memory drops its pointer while the control
// still exists.
Control::~Control() { implOf(m_owner).focus.forget(this); }

Rect Control::geometry() const { return d->geometry(); }

void Control::setGeometry(const Rect &rect) { d->setGeometry(rect); }

bool Control::isVisible() const { return d->isVisible(); }

void Control::setVisible(bool visible)
{
    // Asked before hiding, but acted on after it: controlHidden() expects a control that is
    // already hidden. Showing a control does not move the focus.
    const bool heldFocus = !visible && implOf(m_owner).holdsFocus(*this);
    d->setVisible(visible);
    if (heldFocus)
        implOf(m_owner).controlHidden(*this);
}

void Control::setFocus() { d->setFocus(); }

bool Control::hasFocus() const { return d->hasFocus(); }

// Windowed controls are named by their own text; graphic ones are described by the screen's
// accessible object (accessibletree.cpp).
void Control::setAccessibleName(const std::string &name) { d->accessibleName = name; }

// ---- GraphicImpl

GraphicImpl::GraphicImpl(Screen &owner, Rect bounds) : ControlImpl(owner, bounds)
{
    // Painted from attached(), once the control is complete.
    implOf(owner).graphics.push_back(this);
}

GraphicImpl::~GraphicImpl()
{
    ScreenImpl &screen = implOf(owner);
    // Off the list before the repaint at the end, which draws from that list and would otherwise
    // call paint() on this object. The hot and pressed pointers are cleared so later mouse
    // handling does not follow them here.
    std::erase(screen.graphics, this);
    if (screen.hot == this)
        screen.hot = nullptr;
    if (screen.pressed == this)
        screen.pressed = nullptr;
    repaint(m_area.changed());
}

void GraphicImpl::repaint(const std::vector<Rect> &areas) const
{
    for (const Rect &area : areas)
        implOf(owner).invalidate(area);
}

// moveTo() returns the areas that the move leaves to be repainted.
void GraphicImpl::setGeometry(const Rect &rect) { repaint(m_area.moveTo(rect)); }

void GraphicImpl::setVisible(bool show) { repaint(m_area.setVisible(show)); }

void GraphicImpl::invalidate() const { repaint(m_area.changed()); }

} // namespace platform
