// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Watching the X server from outside a program: windows mapped on the root and pixels on
// screen, read with plain Xlib requests, and keys sent through XTest.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace xprobe {

inline int64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The pixels of a root-window area as 0xRRGGBB, row by row.
inline std::vector<uint32_t> grab(Display *display, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage *image
        = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            pixels.push_back(uint32_t(XGetPixel(image, column, row)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
}

inline uint32_t pixel(Display *display, int x, int y)
{
    const auto one = grab(display, x, y, 1, 1);
    return one.empty() ? 0 : one.front();
}

// Waits up to timeoutMs for a top-level window to be mapped on the root (the root must
// have SubstructureNotifyMask selected); returns the time it was seen, or 0.
inline int64_t waitForMap(Display *display, int timeoutMs)
{
    const int64_t end = nowNs() + int64_t(timeoutMs) * 1000000;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)
                && !event.xmap.override_redirect)
                return nowNs();
        }
        const int64_t left = end - nowNs();
        if (left <= 0)
            return 0;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left / 1000000) + 1);
    }
}

inline void dropEvents(Display *display)
{
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// Presses and releases a key through XTest, at once.
inline void tapKey(Display *display, KeyCode key)
{
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
}

} // namespace xprobe
