// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/screenwindow.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/controls/screenimpl.h"
#include "platform/core/painter.h"
#include "platform/error.h"
#include "platform/win32/accessibletree.h"
#include "platform/win32/lookpainter.h"
#include "platform/win32/nativeedit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::win32 {

namespace {

// Gives each screen a borderless window that covers its monitor and shows an off-screen picture of
// the controls. screenProc ties the HWND to its ScreenWindow through the window's user data and
// passes messages to handle(), which turns them into calls on the shared controls. Changes come
// back through repaint(), which only records device areas; renderPending() paints them into the
// bitmap and WM_PAINT copies that to the window. line() and pixel() skip the wait: they render
// what is pending, write into the bitmap's bits and copy the result out at once. The controls work
// in 96-dpi units and the bitmap in device pixels, so coordinates are converted wherever the two
// meet.
constexpr wchar_t screenClass[] = L"KorvalenScreen";

LRESULT CALLBACK screenProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    // CreateWindowExW passes its last argument here as lpCreateParams. Storing the HWND now lets
    // handle() use the window member for messages sent before CreateWindowExW has returned.
    if (msg == WM_NCCREATE) {
        const auto *create = reinterpret_cast<CREATESTRUCTW *>(lp);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<ScreenWindow *>(create->lpCreateParams)->window = window;
    }
    // Null before WM_NCCREATE and again once the destructor has cleared the user data; such
    // messages get the default handling.
    if (auto *screen = reinterpret_cast<ScreenWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return screen->handle(msg, wp, lp);
    return DefWindowProcW(window, msg, wp, lp);
}

void registerScreenClass()
{
    // A second registration of the same class name would fail, so the work is done once however
    // many screens are made.
    static bool done = false;
    if (done)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Makes Windows report the second press of a quick pair as WM_LBUTTONDBLCLK, which handle()
    // treats as one more press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = screenProc;
    wc.hInstance = instance();
    wc.hIcon = LoadIconW(instance(), L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr; // the surface paints everything
    wc.lpszClassName = screenClass;
    RegisterClassExW(&wc);
    done = true;
}

RECT monitorRect(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcMonitor;
}

// Without a window it takes the primary monitor, which holds the point 0,0; a window that lies on
// no monitor falls back to the primary one too.
RECT monitorArea(HWND window)
{
    return monitorRect(window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

// GetKeyState sets the high bit of a held key, which makes the SHORT negative. It tells the state
// as of the message being handled, not of this instant, so Shift and Ctrl match the key press they
// came with.
bool down(int key) { return GetKeyState(key) < 0; }

// Translates a virtual key into the shared controls' key. An empty result means the controls have
// no use for it, and keyDown() then reports the key as unused.
std::optional<controls::Key> keyOf(WPARAM key)
{
    using controls::Key;
    switch (key) {
    case VK_TAB:
        return down(VK_SHIFT) ? Key::BackTab : Key::Tab;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_LEFT:
        return Key::Left;
    case VK_RIGHT:
        return Key::Right;
    case VK_SPACE:
        return Key::Space;
    case VK_RETURN:
        return Key::Enter;
    case VK_BACK:
        return Key::Backspace;
    case VK_DELETE:
        return Key::Delete;
    case VK_HOME:
        return Key::Home;
    case VK_END:
        return Key::End;
    case VK_ESCAPE:
        return Key::Escape;
    case 'A':
        // Ctrl with Alt is how AltGr arrives on many layouts, so that pair is left to type its
        // character.
        if (down(VK_CONTROL) && !down(VK_MENU))
            return Key::SelectAll;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The keys whose press also types a character (TranslateMessage's WM_CHAR after it).
bool typesCharacter(WPARAM key)
{
    // Ctrl+A and Ctrl+V type characters as well: the control characters 1 and 22. Unless
    // swallowed, they would reach the focused control as typed text after the shortcut has done
    // its work.
    return key == VK_TAB || key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_ESCAPE || key == 'A'
           || key == 'V' || key == VK_INSERT;
}

// Gives an empty string when the clipboard can't be opened, holds no text or can't be locked, so a
// paste then passes on nothing.
std::string clipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The handle stays the clipboard's and is not freed here; the text is copied out before
        // the unlock, while the pointer is still valid.
        if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = narrow(wide);
            GlobalUnlock(data);
        }
    }
    // Other programs can't open the clipboard until it is closed, so every path after a successful
    // open comes through here.
    CloseClipboard();
    return text;
}

} // namespace

ScreenWindow::ScreenWindow(Screen &screen) : screen(screen)
{
    registerScreenClass();
    const RECT area = monitorArea(nullptr);
    // The this pointer reaches screenProc in WM_NCCREATE, which fills in window; the return value
    // is therefore not needed. WS_CLIPCHILDREN keeps the window's painting off the native edits.
    CreateWindowExW(WS_EX_APPWINDOW, screenClass, L"Korvalen", WS_POPUP | WS_CLIPCHILDREN, area.left, area.top,
                    area.right - area.left, area.bottom - area.top, nullptr, nullptr, instance(), this);
    if (!window)
        throw Error("Не удалось создать окно: " + lastErrorText());
    dpi = dpiOf(window);
    resize();
}

ScreenWindow::~ScreenWindow()
{
    if (window) {
        // Detached first, so the messages that DestroyWindow sends go to DefWindowProcW and not to
        // a half-destroyed object.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (dc) {
        // A bitmap can't be deleted while it is selected into a DC, so the DC gets its first
        // bitmap back before m_bitmap is deleted below.
        SelectObject(dc, m_previousBitmap);
        DeleteDC(dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

ScreenWindow *ScreenWindow::fromWindow(HWND window)
{
    // Only a window of the screens' class holds a ScreenWindow (a dialog's user data is its own).
    wchar_t name[32] = L"";
    if (!window || !GetClassNameW(window, name, 32) || lstrcmpW(name, screenClass) != 0)
        return nullptr;
    return reinterpret_cast<ScreenWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND windowOf(const Screen &screen) { return screenWindow(screen).window; }

// The cast is unchecked: it relies on the screen's window being a ScreenWindow, as it must be
// under this backend.
ScreenWindow &screenWindow(const Screen &screen) { return static_cast<ScreenWindow &>(*implOf(screen).window); }

RECT ScreenWindow::toDevice(const Rect &rect) const
{
    // Scales the edges and not the width and height, so rectangles that touch in layout units
    // still touch in pixels: 0 to 10 and 10 to 20 share the edge device(10) at every dpi.
    return RECT{device(rect.left), device(rect.top), device(rect.right()), device(rect.bottom())};
}

Control *ScreenWindow::editControl(HWND edit) const
{
    const auto found = m_edits.find(edit);
    return found == m_edits.end() ? nullptr : found->second;
}

// The map is keyed by HWND, so this direction walks it. Null means the control has no registered
// edit.
HWND ScreenWindow::editWindow(const Control &control) const
{
    for (const auto &[edit, owner] : m_edits)
        if (owner == &control)
            return edit;
    return nullptr;
}

void ScreenWindow::resize()
{
    RECT client{};
    GetClientRect(window, &client);
    // A DIB section can't have a zero side, so an empty client area still gets a 1 by 1 surface.
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    // With the same size the picture is kept. Otherwise the new surface starts black, and the
    // controls have to be painted again.
    if (m_bitmap && width == deviceWidth && height == deviceHeight)
        return;
    if (!dc) {
        HDC screenDc = GetDC(nullptr);
        dc = CreateCompatibleDC(screenDc);
        ReleaseDC(nullptr, screenDc);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // With the first row on top and 32 bits a pixel, rows have no padding: pixel x of row y is
    // bits[y * deviceWidth + x], which line() and pixel() rely on.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    HBITMAP fresh = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!fresh)
        throw Error("Не хватает памяти для изображения экрана");
    // Selecting the new bitmap frees the old one for deletion. On the first call the old one is
    // the DC's own, kept for the destructor to put back.
    HGDIOBJ old = SelectObject(dc, fresh);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    else
        m_previousBitmap = old;
    m_bitmap = fresh;
    bits = static_cast<uint32_t *>(pixels);
    deviceWidth = width;
    deviceHeight = height;
    std::fill_n(bits, size_t(width) * size_t(height), 0xFF000000u);
}

// Both the canvas and the controls are given the area: the canvas in device pixels, the controls
// in layout units.
void ScreenWindow::render(const RECT &area)
{
    GdiCanvas canvas(dc, bits, deviceWidth, deviceHeight, dpi, area);
    // The 96-dpi area that covers the device one.
    const auto floorLayout = [&](LONG px) { return int(px * 96 / LONG(dpi)); };
    // Left and top round down, right and bottom round up, so a control that touches the area by a
    // fraction is still painted. At 144 dpi the device span 100 to 200 is 66.7 to 133.3 in layout
    // units and becomes 66 to 134.
    const auto ceilLayout = [&](LONG px) { return int((px * 96 + LONG(dpi) - 1) / LONG(dpi)); };
    const int left = floorLayout(area.left), top = floorLayout(area.top);
    const Rect covered{left, top, ceilLayout(area.right) - left, ceilLayout(area.bottom) - top};
    controls::paintArea(screen, canvas, covered);
}

void ScreenWindow::flushNow(const RECT &area)
{
    if (!IsWindowVisible(window))
        return;
    GdiFlush();
    // Clipping the children keeps the copy from drawing over the native edits.
    HDC windowDc = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
    BitBlt(windowDc, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
           SRCCOPY);
    ReleaseDC(window, windowDc);
}

void ScreenWindow::refit()
{
    const RECT area = monitorArea(window);
    SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- the table ---

void ScreenWindow::show()
{
    const RECT area = monitorArea(window);
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOACTIVATE);
    // SetWindowPos brings WM_SIZE, and so this call, only if the size changed; here it makes sure
    // that the surface fits either way.
    resize();
    // Painted whole before it shows, so no earlier picture flashes.
    m_pending.clear();
    render(RECT{0, 0, deviceWidth, deviceHeight});
    accessibleShown(*this);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    InvalidateRect(window, nullptr, FALSE);
}

void ScreenWindow::hide() { ShowWindow(window, SW_HIDE); }

// Derived from the surface and not from the window, so the controls see the size they are really
// painted at.
Rect ScreenWindow::clientRect() const { return Rect{0, 0, layout(deviceWidth), layout(deviceHeight)}; }

bool ScreenWindow::isActive() const { return GetActiveWindow() == window; }

void ScreenWindow::repaint(const Rect &rect)
{
    RECT area = toDevice(rect);
    const RECT whole{0, 0, deviceWidth, deviceHeight};
    // Clips to the surface; a rectangle wholly outside it asks for nothing.
    if (!IntersectRect(&area, &area, &whole))
        return;
    // Painted from the controls as they are when the window is next painted or drawn on: a
    // control's change repaints its old area before it moves.
    for (const RECT &pending : m_pending) {
        RECT both{};
        UnionRect(&both, &pending, &area);
        // An area inside a pending one adds nothing: with 0,0–100,100 pending, a request for
        // 10,10–20,20 has the union 0,0–100,100 and stops here.
        if (EqualRect(&both, &pending))
            return;
    }
    // The reverse case: pending areas that the new one covers are dropped. Areas that overlap only
    // in part both stay, and the shared part is painted twice.
    std::erase_if(m_pending, [&](const RECT &pending) {
        RECT both{};
        UnionRect(&both, &pending, &area);
        return EqualRect(&both, &area) != FALSE;
    });
    m_pending.push_back(area);
    InvalidateRect(window, &area, FALSE);
}

// Brings the surface up to date with the controls. It has to run before anything reads the surface
// or draws over it; painting a pending area later would wipe out what line() or pixel() had drawn
// there.
void ScreenWindow::renderPending()
{
    // Taken first: painting may ask for more.
    const std::vector<RECT> areas = std::exchange(m_pending, {});
    // Walks the local copy: repaint() may push onto m_pending during render(), which would
    // invalidate iterators into it.
    for (const RECT &area : areas)
        render(area);
}

void ScreenWindow::line(Point from, Point to, const paint::Pen &pen)
{
    // The shared painter's line, written into the surface's bits: a dash drawn as GDI lines
    // between its pieces' ends steps otherwise than the whole line. Over the controls' repaints
    // asked for before it.
    renderPending();
    // GDI batches its drawing. Without the flush, earlier calls could still land on top of the
    // pixels written directly below.
    GdiFlush();
    paint::scaledLine(from, to, pen, dpi / 96.0, [&](const Rect &square, Colour colour) {
        // Squares can lie partly or wholly off the surface, so they are clipped before the bits
        // are touched. For one that spans -10 to -5 across, left is 0 and right is -5; max(left,
        // right) then makes the fill empty.
        const LONG left = std::max(0, square.left), top = std::max(0, square.top);
        const LONG right = std::min(deviceWidth, square.right());
        const LONG bottom = std::min(deviceHeight, square.bottom());
        const uint32_t value = paint::rgbOf(colour);
        for (LONG row = top; row < bottom; ++row)
            std::fill(bits + size_t(row) * size_t(deviceWidth) + size_t(left),
                      bits + size_t(row) * size_t(deviceWidth) + size_t(std::max(left, right)), value);
    });
    // A long slanted line is flushed in short pieces along it, not as its bounding box.
    const int margin = std::max(1, device(pen.width)) + 2;
    const auto at = [&](Point p) {
        return POINT{static_cast<LONG>(std::lround(p.x * dpi / 96.0)),
                     static_cast<LONG>(std::lround(p.y * dpi / 96.0))};
    };
    const POINT a = at(from), b = at(to);
    // One piece for each 16 pixels of the longer side, and at least one. A level line of 100
    // pixels gives 6 pieces, the first 0 to 16 and the last 83 to 100; each begins where the one
    // before ended, so there are no gaps.
    const int pieces = std::max(1, static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 16));
    for (int i = 0; i < pieces; ++i) {
        const LONG x0 = a.x + (b.x - a.x) * i / pieces, y0 = a.y + (b.y - a.y) * i / pieces;
        const LONG x1 = a.x + (b.x - a.x) * (i + 1) / pieces, y1 = a.y + (b.y - a.y) * (i + 1) / pieces;
        flushNow(RECT{std::min(x0, x1) - margin, std::min(y0, y1) - margin, std::max(x0, x1) + margin,
                      std::max(y0, y1) + margin});
    }
}

void ScreenWindow::pixel(Point at, Colour colour)
{
    // One layout pixel covers the device pixels between its scaled edges, a 2 by 2 block at 192
    // dpi.
    RECT area{device(at.x), device(at.y), device(at.x + 1), device(at.y + 1)};
    const RECT whole{0, 0, deviceWidth, deviceHeight};
    if (!IntersectRect(&area, &area, &whole))
        return;
    // Pending areas are rendered before the pixel is set, or they would paint over it later.
    renderPending();
    GdiFlush();
    for (LONG row = area.top; row < area.bottom; ++row)
        std::fill_n(bits + size_t(row) * size_t(deviceWidth) + size_t(area.left), area.right - area.left,
                    paint::rgbOf(colour));
    flushNow(area);
}

void ScreenWindow::focusMoved(Control *control)
{
    // A drawn control takes the keys through the screen's window; a native edit holds the
    // window system's focus itself.
    const bool drawn = !control || !implOf(*control).native;
    // An inactive window doesn't take the focus here; WM_ACTIVATE places it when the window
    // becomes active.
    if (drawn && isActive() && GetFocus() != window)
        SetFocus(window);
    if (drawn)
        focusEvent(*this, control);
}

void ScreenWindow::stateChanged(Control &control) { accessibleChange(*this, control); }

void ScreenWindow::controlGone(const Control &control) { accessibleGone(*this, control); }

// --- the window's messages ---

Point ScreenWindow::layoutPoint(LPARAM lp) const
{
    // The halves are signed: with the mouse captured the pointer can be left of or above the
    // window, and 0xFFFE then means -2, not 65534.
    return Point{layout(static_cast<short>(LOWORD(lp))), layout(static_cast<short>(HIWORD(lp)))};
}

// Returns true if the key was used, which keeps it from DefWindowProcW and lets handle() swallow
// its character. A paste counts as used even when the clipboard gave no text.
bool ScreenWindow::keyDown(WPARAM key)
{
    if ((key == 'V' && down(VK_CONTROL) && !down(VK_MENU)) || (key == VK_INSERT && down(VK_SHIFT))) {
        controls::pasted(screen, clipboardText(window));
        return true;
    }
    const std::optional<controls::Key> used = keyOf(key);
    return used && controls::keyPressed(screen, *used);
}

// A case that returns has dealt with the message; one that breaks leaves it to DefWindowProcW at
// the end.
LRESULT ScreenWindow::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The surface has to be current before the copy below, as BitBlt only moves what is
        // already there.
        renderPending();
        HDC target = BeginPaint(window, &paint);
        const RECT &r = paint.rcPaint;
        BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SIZE:
        // A minimized window has no client area; the surface keeps its size and picture until the
        // window is restored.
        if (wp != SIZE_MINIMIZED) {
            const int width = deviceWidth, height = deviceHeight;
            resize();
            if (width != deviceWidth || height != deviceHeight)
                controls::resized(screen);
        }
        return 0;
    case WM_DPICHANGED: {
        // Set before SetWindowPos, which sends WM_SIZE before it returns: the controls are then
        // laid out with the new scale.
        dpi = HIWORD(wp);
        // The suggested rectangle is the old size rescaled, not the monitor: refit the monitor it lies on.
        const auto *suggested = reinterpret_cast<RECT *>(lp);
        const RECT area = monitorRect(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST));
        SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The native edits take their new place and font from their state.
        for (const Control *control : controls::controlsOf(screen))
            if (const ControlImpl &impl = implOf(*control); impl.native)
                impl.native->update(impl);
        // Needed even if the pixel size stays the same, since the layout size follows the dpi:
        // 1920 pixels are 1920 units at 96 dpi but 1280 at 144.
        controls::resized(screen);
        return 0;
    }
    case WM_DISPLAYCHANGE:
        // A hidden window can wait, because show() fits it to its monitor anyway.
        if (IsWindowVisible(window))
            refit();
        return 0;
    case WM_CLOSE:
        // Only passes the request on. DefWindowProcW would destroy the window, so the message
        // stops here.
        controls::closeRequested(screen);
        return 0;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, when there is no control to give the
        // keyboard to.
        if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
            // The keyboard comes back to the control that had the focus.
            controls::activated(screen);
            Control *focused = controls::focusedControl(screen);
            if (focused && implOf(*focused).native && implOf(*focused).isShown())
                implOf(*focused).native->focus();
            else
                SetFocus(window);
            if (!focused || !implOf(*focused).native)
                focusEvent(*this, focused);
            // DefWindowProcW would set the focus to this window and take it away from a native
            // edit.
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Cleared on each key press, so a flag left by a key whose character didn't come can't eat
        // the next one.
        m_swallowChar = false;
        // Alt combinations skip the controls and go to DefWindowProcW, which keeps system keys
        // such as Alt+F4 working.
        if (msg == WM_KEYDOWN && keyDown(wp)) {
            m_swallowChar = typesCharacter(wp);
            return 0;
        }
        break;
    case WM_CHAR: {
        if (std::exchange(m_swallowChar, false))
            return 0;
        const auto unit = static_cast<wchar_t>(wp);
        // A character above U+FFFF comes as two messages; the first half is held until the second
        // arrives.
        if (unit >= 0xD800 && unit < 0xDC00) {
            m_highSurrogate = unit;
            return 0;
        }
        char32_t character = unit;
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        if (unit >= 0xDC00 && unit < 0xE000 && m_highSurrogate)
            character = 0x10000 + ((char32_t(m_highSurrogate) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
        m_highSurrogate = 0;
        // Space comes as its key; the others type their character (Return's carriage return
        // included, which a count field refuses).
        if (character != U' ')
            controls::typed(screen, character);
        return 0;
    }
    case WM_MOUSEMOVE:
        // TrackMouseEvent reports one leave and then stops, so it is asked again on the first move
        // after each WM_MOUSELEAVE.
        if (!m_tracking) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            m_tracking = TrackMouseEvent(&track) != FALSE;
        }
        controls::pointerMoved(screen, layoutPoint(lp));
        return 0;
    case WM_MOUSELEAVE:
        m_tracking = false;
        // During a press the mouse is captured and moves keep coming, so leaving the window
        // doesn't end the press.
        if (!m_pressed)
            controls::pointerLeft(screen);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_pressed = true;
        // Capture brings the button's release here even when it happens outside the window.
        SetCapture(window);
        controls::pointerPressed(screen, layoutPoint(lp));
        return 0;
    case WM_LBUTTONUP:
        // m_pressed is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with
        // the flag still set, that case would report the pointer as gone before the release was
        // handled. A release without a press here is ignored.
        if (std::exchange(m_pressed, false)) {
            // The action may run a whole round, with nested waits: the mouse is let go first.
            ReleaseCapture();
            controls::pointerReleased(screen, layoutPoint(lp));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse in the middle of a press, so no release will come: the
        // press is dropped without its action.
        if (m_pressed && reinterpret_cast<HWND>(lp) != window) {
            m_pressed = false;
            controls::pointerLeft(screen);
        }
        return 0;
    case WM_GETOBJECT:
        // Screen readers find every shown control among the window's children.
        if (static_cast<DWORD>(lp) == static_cast<DWORD>(OBJID_CLIENT)) {
            if (const LRESULT object = clientAccessible(*this, wp))
                return object;
        }
        break;
    case defaultActionMessage: {
        // A screen reader's action, for a control still there on a shown screen.
        const auto target = reinterpret_cast<Control *>(lp);
        // The pointer came in a message and its control may be gone by now. It is only compared
        // with the screen's controls, and used once it is found among them.
        const std::vector<Control *> &all = controls::controlsOf(screen);
        if (IsWindowVisible(window) && std::find(all.begin(), all.end(), target) != all.end())
            controls::doAction(*target, static_cast<accessible::Action>(wp));
        return 0;
    }
    case WM_COMMAND:
        // Menu and accelerator commands carry no window in lp; only a child's notification does.
        if (lp) {
            if (Control *control = editControl(reinterpret_cast<HWND>(lp))) {
                editNotification(*control, reinterpret_cast<HWND>(lp), HIWORD(wp));
                return 0;
            }
        }
        break;
    case WM_CTLCOLOREDIT:
    // Read-only and disabled edits ask for their colours with the static message, so both are
    // answered alike.
    case WM_CTLCOLORSTATIC:
        if (Control *control = editControl(reinterpret_cast<HWND>(lp)))
            return reinterpret_cast<LRESULT>(editColours(*control, reinterpret_cast<HDC>(wp)));
        break;
    default:
        break;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

} // namespace platform::win32
