// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: a screen's window under the shared controls. A borderless
// top-level window covering its monitor, double-buffered: the controls are painted into a
// device-pixel DIB section, which WM_PAINT copies to the window. Its input goes to the shared
// controls; its native edits are child windows above the surface.

#include "platform/controls/backend.h"
#include "platform/screen.h"
#include "platform/win32/native.h"

#include <map>
#include <vector>

namespace platform::win32 {

class ScreenWindow final : public controls::Window {
public:
    explicit ScreenWindow(Screen &screen);
    ~ScreenWindow() override;
    ScreenWindow(const ScreenWindow &) = delete;
    ScreenWindow &operator=(const ScreenWindow &) = delete;

    // The ScreenWindow behind a window of ours, or nullptr.
    static ScreenWindow *fromWindow(HWND window);

    void show() override;
    void hide() override;
    Rect clientRect() const override;
    bool isActive() const override;
    void repaint(const Rect &area) override;
    void line(Point from, Point to, const paint::Pen &pen) override;
    void pixel(Point at, Colour colour) override;
    void focusMoved(Control *control) override;
    void stateChanged(Control &control) override;
    void controlGone(const Control &control) override;

    Screen &screen;
    HWND window = nullptr;
    UINT dpi = 96;

    int device(int px) const { return scaled(px, dpi); }
    int layout(int devicePx) const { return unscaled(devicePx, dpi); }
    RECT toDevice(const Rect &rect) const;

    // A native edit's child window, for its WM_COMMAND notifications and the accessibility tree.
    void addEdit(HWND edit, Control &control) { m_edits[edit] = &control; }
    void removeEdit(HWND edit) { m_edits.erase(edit); }
    Control *editControl(HWND edit) const;
    HWND editWindow(const Control &control) const;

    // The surface at device pixels: a top-down 32-bit DIB section selected into dc.
    HDC dc = nullptr;
    uint32_t *bits = nullptr;
    int deviceWidth = 0;
    int deviceHeight = 0;

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    void resize();
    // Paints a device area of the surface from the controls.
    void render(const RECT &area);
    void renderPending();
    // Puts a device area of the surface on the display now.
    void flushNow(const RECT &area);
    void refit();
    bool keyDown(WPARAM key);
    Point layoutPoint(LPARAM lp) const;

    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    std::vector<RECT> m_pending; // device areas to paint from the controls
    std::map<HWND, Control *> m_edits;
    bool m_swallowChar = false; // a key the shared rules used also typed a character
    wchar_t m_highSurrogate = 0;
    bool m_tracking = false; // WM_MOUSELEAVE asked for
    bool m_pressed = false; // the left button went down on the window
};

// The window of a screen.
HWND windowOf(const Screen &screen);
ScreenWindow &screenWindow(const Screen &screen);

} // namespace platform::win32
