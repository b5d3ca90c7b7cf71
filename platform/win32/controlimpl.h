// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: the state behind Control and Screen.

#include "platform/control.h"
#include "platform/core/accessible.h"
#include "platform/core/focusrule.h"
#include "platform/core/looks.h"
#include "platform/core/imagedecoder.h"
#include "platform/screen.h"
#include "platform/win32/native.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class GraphicImpl;

class ControlImpl {
public:
    explicit ControlImpl(Screen &owner, Rect bounds = {}) : owner(owner), m_area(bounds) { }
    virtual ~ControlImpl() = default;
    // Called once the control around this is complete.
    virtual void attached() { }

    Rect geometry() const { return m_area.bounds(); }
    virtual void setGeometry(const Rect &rect) = 0;
    bool isVisible() const { return m_area.isVisible(); }
    virtual void setVisible(bool visible) = 0;
    virtual void setFocus() { }
    virtual bool hasFocus() const { return false; }
    // The window that takes the focus for this control, if any.
    virtual HWND focusWindow() const { return nullptr; }

    Screen &owner;
    Control *control = nullptr;
    // The name a screen reader says (setAccessibleName).
    std::string accessibleName;

protected:
    looks::GraphicArea m_area;
};

inline ControlImpl &implOf(const Control &control) { return *control.d; }

// A control painted by its screen into the screen's surface.
class GraphicImpl : public ControlImpl {
public:
    GraphicImpl(Screen &owner, Rect bounds);
    ~GraphicImpl() override;
    void attached() override { invalidate(); }

    void setGeometry(const Rect &rect) override;
    void setVisible(bool visible) override;

    // Paints the control into the surface; dc is at device pixels.
    virtual void paint(HDC dc, UINT dpi) const = 0;
    // Picture buttons take the mouse; other graphic controls let it through.
    virtual bool takesMouse() const { return false; }
    virtual void mouseEntered() { }
    virtual void mouseLeft() { }
    virtual void mousePressed() { }
    virtual void mouseReleased(bool over) { (void)over; }
    // What a screen reader is told about the control; Role::Graphic ones are left out of the
    // screen's accessible children.
    virtual accessible::Description description() const { return accessible::graphic(isVisible()); }
    // A screen reader's default action (Press), posted to the screen and run from its loop.
    virtual void defaultAction() { }

protected:
    void invalidate() const;

private:
    void repaint(const std::vector<Rect> &areas) const;
};

// A control with a child window of its own, in a Look.
class WindowImpl : public ControlImpl {
public:
    WindowImpl(Screen &owner, HWND parent, const wchar_t *windowClass, DWORD style, DWORD exStyle, const Rect &bounds,
               const Look &look, const std::string &text = {});
    ~WindowImpl() override;

    void setGeometry(const Rect &rect) override;
    void setVisible(bool visible) override;
    void setFocus() override;
    bool hasFocus() const override;
    HWND focusWindow() const override { return window; }

    // Colours for WM_CTLCOLOR*: the text and background of the Look.
    HBRUSH colour(HDC dc) const;
    // Called with the DPI whenever it changes: new font and position.
    virtual void rescale(UINT dpi);
    // Makes the window anew with another style, keeping its text, place and visibility.
    void recreate(DWORD style);
    // The window's own messages, after subclassing; return true to swallow one.
    virtual bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result);
    // For a window drawn whole by paint(): WM_ERASEBKGND swallowed and WM_PAINT painted.
    bool paintMessage(UINT msg, LRESULT &result);
    virtual void paint(HDC dc) const { (void)dc; }

    HWND window = nullptr;
    Look look;

protected:
    // Position relative to the parent window in the 96-dpi layout.
    virtual Rect placement() const { return m_area.bounds(); }
    void create(DWORD style, const std::wstring &text);
    HWND m_parent;
    const wchar_t *m_windowClass;
    DWORD m_exStyle;
    HFONT m_font = nullptr;
    HBRUSH m_brush = nullptr;
    WNDPROC m_original = nullptr;
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

class ScreenImpl {
public:
    explicit ScreenImpl(Screen &screen);
    ~ScreenImpl();

    static ScreenImpl *fromWindow(HWND window);

    Screen &screen;
    HWND window = nullptr;
    UINT dpi = 96;
    bool closing = false;

    // The surface at device pixels: a top-down 32-bit DIB section selected into dc.
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    uint32_t *bits = nullptr;
    int deviceWidth = 0;
    int deviceHeight = 0;

    std::vector<GraphicImpl *> graphics;
    std::vector<WindowImpl *> windows;
    std::vector<Control *> focusOrder;
    GraphicImpl *hot = nullptr;
    GraphicImpl *pressed = nullptr;
    FocusMemory focus;

    RECT toDevice(const Rect &rect) const;
    int device(int px) const { return win32::scaled(px, dpi); }
    int layout(int devicePx) const { return win32::unscaled(devicePx, dpi); }

    // Repaints an area of the surface from the graphic controls and puts it on the display
    // at the next paint.
    void invalidate(const Rect &rect);
    // Puts a device area of the surface on the display now.
    void flushNow(const RECT &area);
    void resize();
    void show();
    // The windowed controls in creation order.
    std::vector<Control *> windowedControls() const;
    // The control whose window is or holds window, or nullptr.
    Control *controlOf(HWND window) const;
    // Notes the control with the focus while the screen is shown.
    void noteFocus();
    // The focus is in control (shown or not) while the screen is shown.
    bool holdsFocus(const Control &control) const;
    // hidden, which held the focus, was just hidden: the focus moves on along the order, or to
    // the screen's own window. Windows leaves it on the hidden window, which would still take keys.
    void controlHidden(const Control &hidden);
    // The control to focus on a hidden screen, once it is shown.
    void focusWhenShown(Control *control) { focus.choose(control); }
    // Moves the focus along the focus order; returns false when there is none to follow.
    bool tab(bool backwards);
    // Keys that move the focus among a group's radio buttons.
    bool arrowInGroup(HWND from, UINT key);

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    // The shown graphic controls a screen reader finds among the window's children, in
    // creation order.
    std::vector<GraphicImpl *> readableGraphics() const;

private:
    void render(const RECT &area);
    GraphicImpl *mouseTarget(Point p) const;
};

inline ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

namespace win32 {
// Paints a picture into the surface at a device rectangle (nearest-neighbour sampling, sharp),
// cut at clip and at the area being repainted; pixels of the transparent colour are left alone.
void drawPixels(ScreenImpl &screen, const PixelImage &image, const RECT &device, const RECT &clip,
                std::optional<uint32_t> transparent = std::nullopt);

// Moves the focus along the screen's order when Tab reaches one of our windows, for loops
// that deliver Tab to the focused window. Returns true when msg was such a key.
inline bool tabKey(ScreenImpl &screen, UINT msg, WPARAM wp)
{
    if (wp != VK_TAB)
        return false;
    if (msg == WM_KEYDOWN)
        screen.tab(GetKeyState(VK_SHIFT) < 0);
    return msg == WM_KEYDOWN || msg == WM_CHAR;
}
} // namespace win32

} // namespace platform
