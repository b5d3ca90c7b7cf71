// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's event loop. The program's thread is the browser's: every wait hands it back
// through Asyncify (kv_wait), so a round that waits inside a click runs unchanged.

#include "platform/beep.h"
#include "platform/controls/input.h"
#include "platform/core/clock.h"
#include "platform/core/errorboxtext.h"
#include "platform/core/utf8.h"
#include "platform/errorbox.h"
#include "platform/eventdispatch.h"
#include "platform/keyboardlayout.h"
#include "platform/run.h"
#include "platform/web/backend.h"
#include "platform/web/twin.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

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

enum EventType { KeyDown = 1, MouseDown, MouseUp, MouseMove, Resized, MouseLeave, TwinFocus, TwinClick };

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
        web::endRequested() = true;
    }
}

// The keys the shared controls take by name, as the page names them.
std::optional<controls::Key> keyNamed(const std::string &name, bool shift)
{
    using controls::Key;
    static const std::pair<const char *, Key> names[] = {
        {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
        {" ", Key::Space},    {"Enter", Key::Enter},    {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Home", Key::Home},  {"End", Key::End},        {"Escape", Key::Escape},
    };
    if (name == "Tab")
        return shift ? Key::BackTab : Key::Tab;
    for (const auto &[key, value] : names) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

// A key's name that types a character is that one character.
std::optional<char32_t> characterOf(const std::string &name)
{
    const std::u32string wide = decodeUtf8(name);
    if (wide.size() != 1 || wide[0] < U' ')
        return std::nullopt;
    return wide[0];
}

void keyDown(Screen &screen, const std::string &name, bool shift)
{
    const std::optional<controls::Key> key = keyNamed(name, shift);
    // Space is a key for a check box and a character for an edit box.
    if (key && controls::keyPressed(screen, *key))
        return;
    if (const std::optional<char32_t> character = characterOf(name))
        controls::typed(screen, *character);
}

void dispatch(const int *event, const std::string &key)
{
    if (event[0] != Resized && event[0] != MouseMove)
        runAfterFirstPaint();
    Screen *screen = web::topScreen();
    if (!screen)
        return;
    const Point at{event[1], event[2]};
    const bool left = event[3] == 0;
    switch (event[0]) {
    case KeyDown:
        keyDown(*screen, key, (event[4] & 1) != 0);
        break;
    case MouseDown:
        if (left)
            controls::pointerPressed(*screen, at);
        break;
    case MouseUp:
        if (left)
            controls::pointerReleased(*screen, at);
        break;
    case MouseMove:
        controls::pointerMoved(*screen, at);
        break;
    case MouseLeave:
        controls::pointerLeft(*screen);
        break;
    case Resized:
        controls::resized(*screen);
        break;
    case TwinFocus:
        web::twin::focused(*screen, event[1]);
        break;
    case TwinClick:
        web::twin::clicked(*screen, event[1]);
        break;
    default:
        break;
    }
}

} // namespace

void dispatchPendingEvents()
{
    int event[5];
    char key[64];
    while (kv_nextEvent(event, key, sizeof key))
        dispatch(event, key);
    web::runDueTimers();
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // A timer due sooner ends the wait: a held arrow repeats on time with no input coming.
    kv_wait(static_cast<int>(web::msToNextTimer(std::min<uint32_t>(maxWaitMs, 1u << 30))));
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
        while (!web::endRequested()) {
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
