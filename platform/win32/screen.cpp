// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/screen.h"

#include "platform/win32/accessibletree.h"
#include "platform/win32/controlimpl.h"

#include "platform/core/screenrules.h"
#include "platform/error.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Runs each screen as a borderless window that covers a monitor and shows a bitmap kept in memory.
// Graphic controls have no windows: render paints them into the bitmap, and WM_PAINT just copies
// it out. Controls with windows of their own are children that paint themselves and report back
// through handle. The mouse is matched to graphic controls through hot and pressed, while the
// focus is noted on hiding or deactivation and given back on showing or activation. Controls are
// placed in 96-dpi layout units, the bitmap and windows in device pixels, and toDevice and layout
// convert between them.
constexpr wchar_t screenClass[] = L"KorvalenScreen";

LRESULT CALLBACK screenProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages arrive while CreateWindowExW is still running, so the handle and the object are
    // tied together here and not after it returns.
    if (msg == WM_NCCREATE) {
        const auto *create = reinterpret_cast<CREATESTRUCTW *>(lp);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<ScreenImpl *>(create->lpCreateParams)->window = window;
    }
    // No object is found before WM_NCCREATE or once the destructor has cleared the pointer; the
    // default procedure answers then.
    if (ScreenImpl *screen = ScreenImpl::fromWindow(window))
        return screen->handle(msg, wp, lp);
    return DefWindowProcW(window, msg, wp, lp);
}

void registerScreenClass()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // With this style the second press of a quick pair comes as WM_LBUTTONDBLCLK, which handle
    // treats as a plain press so that fast clicking loses none.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = screenProc;
    wc.hInstance = win32::instance();
    wc.hIcon = LoadIconW(win32::instance(), L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(win32::instance(), L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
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
    // The whole monitor, not its work area, so the screen covers the taskbar's part too.
    return info.rcMonitor;
}

// Without a window it is the primary monitor, which holds the point 0, 0.
RECT monitorArea(HWND window)
{
    return monitorRect(window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

Point layoutPoint(const ScreenImpl &screen, LPARAM lp)
{
    // The casts keep the sign: a captured mouse can be left of or above the window, and -5 would
    // otherwise read as 65531.
    return Point{screen.layout(static_cast<short>(LOWORD(lp))), screen.layout(static_cast<short>(HIWORD(lp)))};
}

// The focus rules' questions, answered from the windows: a control's window holds the focus
// when it or a child of it (a group's buttons, the count field's editor) has it.
class WindowFocus final : public FocusNative {
public:
    bool canTakeFocus(const Control &control) const override
    {
        const HWND target = implOf(control).focusWindow();
        return target && IsWindowEnabled(target);
    }

    bool holdsFocus(const Control &control) const override
    {
        // The cast gives null for a control without a window, which therefore never holds the
        // focus.
        const auto *impl = dynamic_cast<const WindowImpl *>(&implOf(control));
        const HWND focused = GetFocus();
        return impl && focused && (impl->window == focused || IsChild(impl->window, focused));
    }
};

} // namespace

// ---- Screen

Screen::Screen() : d(std::make_unique<ScreenImpl>(*this)), m_drawing(*this) { MainScreen::made(this); }

Screen::~Screen() { MainScreen::gone(this); }

void Screen::showScreen()
{
    if (isVisible())
        return;
    // FormShow runs before the window appears, so what it changes is already in the first picture.
    // It is skipped for a screen that is visible already.
    runGuarded([this] { FormShow(); });
    d->show();
}

void Screen::hideScreen()
{
    // The focus must be noted before hiding, as Windows takes it away from a window that is
    // hidden.
    d->noteFocus();
    ShowWindow(d->window, SW_HIDE);
}

void Screen::closeScreen()
{
    if (closingOf(this) == Closing::Hide) {
        hideScreen();
        return;
    }
    // The loop ends once the running action has returned to it.
    d->closing = true;
    PostQuitMessage(0);
}

bool Screen::isVisible() const { return IsWindowVisible(d->window) != FALSE; }

int Screen::clientWidth() const { return d->layout(d->deviceWidth); }

int Screen::clientHeight() const { return d->layout(d->deviceHeight); }

void Screen::invalidate(const Rect &rect) { d->invalidate(rect); }

// The list is copied but the controls are not, so they must stay alive while the screen uses it.
void Screen::setFocusOrder(const std::vector<Control *> &order) { d->focusOrder = order; }

// ---- ScreenImpl

ScreenImpl::ScreenImpl(Screen &screen) : screen(screen)
{
    registerScreenClass();
    const RECT area = monitorArea(nullptr);
    // screenProc fills in window during this call. WS_CLIPCHILDREN keeps the copied bitmap from
    // being painted over the child controls.
    CreateWindowExW(WS_EX_APPWINDOW, screenClass, L"Korvalen", WS_POPUP | WS_CLIPCHILDREN, area.left, area.top,
                    area.right - area.left, area.bottom - area.top, nullptr, nullptr, win32::instance(), this);
    if (!window)
        throw Error("Не удалось создать окно: " + win32::lastErrorText());
    // The dpi comes first because resize renders, and rendering converts with it.
    dpi = win32::dpiOf(window);
    resize();
}

ScreenImpl::~ScreenImpl()
{
    if (window) {
        // With the pointer cleared, messages sent by DestroyWindow no longer reach this
        // half-destroyed object.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (dc) {
        // A bitmap can't be deleted while a DC holds it, so the DC gets its first one back.
        SelectObject(dc, previousBitmap);
        DeleteDC(dc);
    }
    if (bitmap)
        DeleteObject(bitmap);
}

ScreenImpl *ScreenImpl::fromWindow(HWND window)
{
    return reinterpret_cast<ScreenImpl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

RECT ScreenImpl::toDevice(const Rect &rect) const
{
    // The edges are converted, not the width and height, so rectangles that touch in the layout
    // also touch in device pixels.
    return RECT{device(rect.left), device(rect.top), device(rect.right()), device(rect.bottom())};
}

void ScreenImpl::resize()
{
    RECT client{};
    GetClientRect(window, &client);
    // A bitmap needs at least one pixel each way, even when the client area is empty.
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    if (bitmap && width == deviceWidth && height == deviceHeight)
        return;
    if (!dc) {
        HDC screenDc = GetDC(nullptr);
        dc = CreateCompatibleDC(screenDc);
        ReleaseDC(nullptr, screenDc);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // With the top row first, pixel x, y lies at bits[y * deviceWidth + x]. Pixels of 32 bits need
    // no padding at the row ends; drawPixels relies on both.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    HBITMAP fresh = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // A failure leaves the old bitmap, its size and bits as they were, since nothing has been
    // replaced yet.
    if (!fresh)
        throw Error("Не хватает памяти для изображения экрана");
    // The new bitmap is selected before the old one is deleted. The first time, what comes out is
    // the DC's own bitmap, kept for the destructor.
    HGDIOBJ old = SelectObject(dc, fresh);
    if (bitmap)
        DeleteObject(bitmap);
    else
        previousBitmap = old;
    bitmap = fresh;
    bits = static_cast<uint32_t *>(pixels);
    deviceWidth = width;
    deviceHeight = height;
    // The new bitmap is blank, and painting needs the bits and sizes set just above.
    render(RECT{0, 0, width, height});
}

// Repaints one area of the bitmap from black upwards, in list order, so later controls cover
// earlier ones. A control paints itself whole; the clip region keeps it inside the area, and
// drawPixels reads that region back to limit its direct writes.
void ScreenImpl::render(const RECT &area)
{
    HRGN clip = CreateRectRgnIndirect(&area);
    SelectClipRgn(dc, clip);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (GraphicImpl *control : graphics) {
        if (!control->isVisible())
            continue;
        RECT bounds = toDevice(control->geometry()), overlap{};
        if (IntersectRect(&overlap, &bounds, &area))
            control->paint(dc, dpi);
    }
    // GDI may hold calls back in a batch; this completes them before the pixels are used directly.
    GdiFlush();
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

// The bitmap is redrawn at once, but the window shows it at the next WM_PAINT. A part outside the
// surface is cut off, and a rectangle wholly outside does nothing.
void ScreenImpl::invalidate(const Rect &rect)
{
    RECT area = toDevice(rect), whole{0, 0, deviceWidth, deviceHeight};
    if (!IntersectRect(&area, &area, &whole))
        return;
    render(area);
    InvalidateRect(window, &area, FALSE);
}

// Copies the bitmap to the window without waiting for WM_PAINT, for changes that must be seen
// while no messages are handled. It renders nothing itself.
void ScreenImpl::flushNow(const RECT &area)
{
    if (!IsWindowVisible(window))
        return;
    GdiFlush();
    HDC windowDc = GetDC(window);
    BitBlt(windowDc, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
           SRCCOPY);
    ReleaseDC(window, windowDc);
}

void ScreenImpl::show()
{
    // The monitor may have changed while the screen was hidden, as WM_DISPLAYCHANGE passes over
    // hidden screens.
    const RECT area = monitorArea(window);
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOACTIVATE);
    resize();
    // resize returns early when the size is unchanged, so the bitmap is brought up to date here.
    render(RECT{0, 0, deviceWidth, deviceHeight});
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    InvalidateRect(window, nullptr, FALSE);
    // The remembered control takes the focus, the first time the first in the focus order.
    Control *target = focusToRestore(focusOrder, windowedControls(), focus, WindowFocus());
    // With no control to take it, the window itself gets the focus and so still receives the keys.
    SetFocus(target ? implOf(*target).focusWindow() : window);
}

std::vector<Control *> ScreenImpl::windowedControls() const
{
    std::vector<Control *> controls;
    for (const WindowImpl *impl : windows)
        controls.push_back(impl->control);
    return controls;
}

// A window inside a control counts as that control. Null means no window was given, or it belongs
// to none of the controls.
Control *ScreenImpl::controlOf(HWND child) const
{
    if (!child)
        return nullptr;
    for (WindowImpl *impl : windows) {
        const HWND own = impl->focusWindow();
        if (own && (own == child || IsChild(own, child)))
            return impl->control;
    }
    return nullptr;
}

void ScreenImpl::noteFocus() { focus.focusMoved(controlOf(GetFocus()), IsWindowVisible(window) != FALSE); }

bool ScreenImpl::holdsFocus(const Control &control) const
{
    return IsWindowVisible(window) && WindowFocus().holdsFocus(control);
}

void ScreenImpl::controlHidden(const Control &hidden)
{
    Control *next = focusAfterHiding(focusOrder, windowedControls(), WindowFocus(), hidden);
    SetFocus(next ? implOf(*next).focusWindow() : window);
}

GraphicImpl *ScreenImpl::mouseTarget(Point p) const
{
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        // The search runs from the topmost control down. One that doesn't take the mouse still
        // covers those beneath it, so the answer is then null and not the next control.
        if ((*it)->isVisible() && (*it)->geometry().contains(p))
            return (*it)->takesMouse() ? *it : nullptr;
    }
    return nullptr;
}

// False means there was nowhere to go and the focus hasn't moved.
bool ScreenImpl::tab(bool backwards)
{
    Control *target = tabTarget(focusOrder, windowedControls(), WindowFocus(), !backwards);
    if (!target)
        return false;
    SetFocus(implOf(*target).focusWindow());
    return true;
}

bool ScreenImpl::arrowInGroup(HWND from, UINT key)
{
    // Applies just to buttons inside a group window; a control directly on the screen isn't
    // handled.
    HWND group = GetParent(from);
    if (group == window)
        return false;
    std::vector<WindowImpl *> buttons;
    for (WindowImpl *impl : windows)
        if (GetParent(impl->window) == group && impl->isVisible())
            buttons.push_back(impl);
    auto at = std::find_if(buttons.begin(), buttons.end(), [&](WindowImpl *b) { return b->window == from; });
    if (at == buttons.end() || buttons.size() < 2)
        return false;
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    const size_t index = static_cast<size_t>(at - buttons.begin());
    // The ends wrap round: of three buttons, forward from index 2 gives 3 % 3 = 0, and backward
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    WindowImpl *target
        = buttons[forward ? (index + 1) % buttons.size() : (index + buttons.size() - 1) % buttons.size()];
    SetFocus(target->window);
    // The click selects the button and notifies its parent just as the mouse would.
    SendMessageW(target->window, BM_CLICK, 0, 0);
    return true;
}

LRESULT ScreenImpl::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Reports the background as erased, so nothing flashes before the bitmap is copied over
        // it.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC target = BeginPaint(window, &paint);
        const RECT &r = paint.rcPaint;
        BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SIZE:
        // A minimized window's tiny size would needlessly shrink the bitmap.
        if (wp != SIZE_MINIMIZED)
            resize();
        return 0;
    case WM_DPICHANGED: {
        // Set before SetWindowPos, as the WM_SIZE it causes renders with the new dpi.
        dpi = HIWORD(wp);
        // The suggested rectangle is the old size rescaled, not the monitor: refit the monitor it lies on.
        const auto *suggested = reinterpret_cast<RECT *>(lp);
        const RECT area = monitorRect(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST));
        SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        for (WindowImpl *impl : windows)
            impl->rescale(dpi);
        // Needed even if the window kept its size, when resize does nothing, because the controls'
        // device places have changed.
        render(RECT{0, 0, deviceWidth, deviceHeight});
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case WM_DISPLAYCHANGE:
        if (IsWindowVisible(window)) {
            const RECT area = monitorArea(window);
            SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_CLOSE:
        runGuarded([this] { screen.closeRequested(); });
        // The default procedure would destroy the window; closeRequested decides instead.
        return 0;
    case WM_ACTIVATE:
        // The focus as the user left it; activated while hidden, the screen keeps what it had.
        if (LOWORD(wp) == WA_INACTIVE) {
            noteFocus();
        } else if (Control *remembered = focus.control(); remembered && IsWindowVisible(window)
                                                          && implOf(*remembered).focusWindow()
                                                          && IsWindowVisible(implOf(*remembered).focusWindow())) {
            SetFocus(implOf(*remembered).focusWindow());
            // Returning here skips the default procedure, which would move the focus to the
            // screen's own window.
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        GraphicImpl *target = mouseTarget(layoutPoint(*this, lp));
        // While a button is held down the hover stays put, so moving across other buttons doesn't
        // light them.
        if (target != hot && !pressed) {
            if (hot)
                hot->mouseLeft();
            hot = target;
            if (hot) {
                hot->mouseEntered();
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                // Windows sends WM_MOUSELEAVE once for each request, so it is asked for again on
                // each entry.
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = window;
                TrackMouseEvent(&track);
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (hot && !pressed) {
            hot->mouseLeft();
            hot = nullptr;
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GraphicImpl *target = mouseTarget(layoutPoint(*this, lp))) {
            pressed = target;
            // With the capture held, the release comes here even when the mouse is outside the
            // window.
            SetCapture(window);
            target->mousePressed();
        }
        return 0;
    case WM_LBUTTONUP:
        if (GraphicImpl *target = pressed) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case
            // would otherwise end the press as cancelled and the click would be lost.
            pressed = nullptr;
            ReleaseCapture();
            const bool over = target->geometry().contains(layoutPoint(*this, lp));
            // The hover was frozen during the press, so a mouse that has moved off is reported as
            // gone now.
            if (!over && hot == target) {
                hot = nullptr;
                target->mouseLeft();
            }
            // The action may run a whole round, with nested waits: the button is released first.
            target->mouseReleased(over);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window has taken the capture, so the press ends without running its action.
        if (pressed && reinterpret_cast<HWND>(lp) != window) {
            GraphicImpl *target = pressed;
            pressed = nullptr;
            target->mouseReleased(false);
        }
        return 0;
    case WM_GETOBJECT:
        // Screen readers find the picture buttons and the counter among the window's children.
        if (static_cast<DWORD>(lp) == static_cast<DWORD>(OBJID_CLIENT)) {
            if (const LRESULT object = win32::clientAccessible(*this, wp))
                return object;
        }
        break;
    case win32::defaultActionMessage: {
        // A press from a screen reader, for a control still shown on a shown screen.
        const auto target = reinterpret_cast<GraphicImpl *>(lp);
        // The pointer is looked up in the list before it is used, so a control removed in the
        // meantime is ignored.
        if (IsWindowVisible(window) && std::find(graphics.begin(), graphics.end(), target) != graphics.end()
            && target->isVisible())
            target->defaultAction();
        return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        HWND child = msg == WM_NOTIFY ? reinterpret_cast<NMHDR *>(lp)->hwndFrom : reinterpret_cast<HWND>(lp);
        for (WindowImpl *impl : windows) {
            if (impl->window == child) {
                if (msg == WM_COMMAND || msg == WM_NOTIFY) {
                    LRESULT result = 0;
                    // The offset keeps a notification apart from the control window's own
                    // messages: WM_COMMAND, 0x111, arrives as 0x8111. If it isn't handled, the
                    // default procedure gets the original.
                    if (impl->message(WM_APP + msg, wp, lp, result))
                        return result;
                    break;
                }
                return reinterpret_cast<LRESULT>(impl->colour(reinterpret_cast<HDC>(wp)));
            }
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

// ---- drawing pictures

void win32::drawPixels(ScreenImpl &screen, const PixelImage &image, const RECT &device, const RECT &clip,
                       std::optional<uint32_t> transparent)
{
    RECT repainted{}, area{};
    GetClipBox(screen.dc, &repainted);
    // Writing to memory bypasses GDI's clipping, so the target, the caller's clip and the DC's
    // clip box are intersected by hand. A remaining area also proves the target's width and height
    // aren't zero for the divisions below.
    if (!IntersectRect(&area, &device, &clip) || !IntersectRect(&area, &area, &repainted) || image.width <= 0
        || image.height <= 0)
        return;
    GdiFlush();
    const LONG width = device.right - device.left, height = device.bottom - device.top;
    for (LONG y = area.top; y < area.bottom; ++y) {
        // Takes the nearest source row, rounded down: 20 rows drawn 30 high map row 29 to 29 * 20
        // / 30 = 19, the last. The wide type keeps the product from overflowing.
        const int sy = static_cast<int>((long long)(y - device.top) * image.height / height);
        uint32_t *row = screen.bits + size_t(y) * size_t(screen.deviceWidth);
        for (LONG x = area.left; x < area.right; ++x) {
            const int sx = static_cast<int>((long long)(x - device.left) * image.width / width);
            const uint32_t pixel = image.pixel(sx, sy);
            // A pixel of the transparent colour is skipped, so what was painted before shows
            // through.
            if (!transparent || pixel != *transparent)
                row[x] = pixel;
        }
    }
}

} // namespace platform
