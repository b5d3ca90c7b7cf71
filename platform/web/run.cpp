// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's event loop. The program's thread is the browser's: every wait hands it back
// through Asyncify (kv_wait), so a round that waits inside a click runs unchanged.

#include "platform/beep.h"
#include "platform/core/clock.h"
#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"
#include "platform/eventdispatch.h"
#include "platform/keyboardlayout.h"
#include "platform/run.h"
#include "platform/web/screenimpl.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>

extern "C" {
void kv_init();
int kv_nextEvent(int *out, char *text, int textSize);
void kv_wait(int ms);
void kv_showErrorBox(const char *caption, const char *text);
int kv_errorBoxOpen();
void kv_beep();
void kv_ended(int status);
int kv_layout();
}

namespace platform {

namespace {

enum EventType { KeyDown = 1, MouseDown, MouseUp, MouseMove, Resized, MouseLeave };

ScreenImpl *topScreen() { return shownScreens().empty() ? nullptr : shownScreens().back(); }

// The program's first input or paint has happened: afterFirstPaint is due.
std::function<void()> pendingAfterFirstPaint;
bool afterFirstPaintFailed = false;

void runAfterFirstPaint()
{
    if (!pendingAfterFirstPaint)
        return;
    auto action = std::move(pendingAfterFirstPaint);
    pendingAfterFirstPaint = nullptr;
    try {
        action();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        afterFirstPaintFailed = true;
        endRequested() = true;
    }
}

void dispatch(const int *event, const std::string &key)
{
    if (event[0] != Resized && event[0] != MouseMove)
        runAfterFirstPaint();
    ScreenImpl *screen = topScreen();
    if (!screen)
        return;
    const Point at{event[1], event[2]};
    switch (event[0]) {
    case KeyDown:
        screen->keyPressed({key, (event[4] & 1) != 0});
        break;
    case MouseDown:
        screen->mousePressed(at, event[3]);
        break;
    case MouseUp:
        screen->mouseReleased(at, event[3]);
        break;
    case MouseMove:
        screen->mouseMoved(at);
        break;
    case MouseLeave:
        screen->mouseLeft();
        break;
    case Resized:
        screen->paintAll();
        break;
    default:
        break;
    }
}

void tickControls()
{
    // A control may stop ticking while it ticks.
    const std::vector<ControlImpl *> ticking = tickingControls();
    for (ControlImpl *control : ticking)
        control->tick();
}

} // namespace

void dispatchPendingEvents()
{
    int event[5];
    char key[64];
    while (kv_nextEvent(event, key, sizeof key))
        dispatch(event, key);
    tickControls();
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // A held arrow's repeats are due on time even when no input comes.
    kv_wait(tickingControls().empty() ? static_cast<int>(std::min<uint32_t>(maxWaitMs, 1u << 30)) : 10);
    dispatchPendingEvents();
}

void showErrorBox(const std::string &message)
{
    kv_showErrorBox(errorBoxCaption("korvalen.js").c_str(), errorBoxText(message).c_str());
    while (kv_errorBoxOpen())
        kv_wait(1000);
}

void beep() { kv_beep(); }

Script activeLayoutScript()
{
    switch (kv_layout()) {
    case 1:
        return Script::Latin;
    case 2:
        return Script::Cyrillic;
    default:
        return Script::Unknown;
    }
}

namespace {

class PageClock : public Clock {
public:
    int64_t nanoseconds() const override { return static_cast<int64_t>(emscripten_get_now() * 1e6); }
    uint32_t milliseconds() const override { return static_cast<uint32_t>(static_cast<int64_t>(emscripten_get_now())); }
};

} // namespace

// The page's own clock: performance.now(), in fractions of a millisecond.
const Clock &systemClock()
{
    static const PageClock clock;
    return clock;
}

int run(int, char **, const Program &program)
{
    kv_init();
    int status = 0;
    pendingAfterFirstPaint = program.afterFirstPaint;
    try {
        program.createScreens();
        // One turn of the browser's loop puts the menu on the page before the screens behind it are made.
        kv_wait(0);
        runAfterFirstPaint();
        while (!endRequested()) {
            dispatchEventsWithin(1000);
        }
        status = afterFirstPaintFailed ? 1 : 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        status = 1;
    }
    program.destroyScreens();
    kv_ended(status);
    return status;
}

} // namespace platform
