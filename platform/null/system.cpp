// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The null backend's display, event loop, clock, error box, bell and keyboard layout.

#include "platform/announce.h"
#include "platform/beep.h"
#include "platform/core/clock.h"
#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"
#include "platform/eventdispatch.h"
#include "platform/keyboardlayout.h"
#include "platform/null/display.h"
#include "platform/null/inject.h"
#include "platform/run.h"
#include "platform/screen.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <iostream>
#include <map>
#include <utility>

namespace platform {

namespace {

// Simulates a window system inside the process: one shared Display record holds the shown screens,
// posted events, timers, the clock, and the error boxes, beeps and announcements kept for later
// reading. Time stands still until setNow, dispatchEventsWithin or the loop in run moves it, so
// waiting takes no real time. Work queued by post, after and every is run by dispatchDue, posted
// events first and then the due timers through fire. Nothing here locks, so the calls belong on
// one thread. The record outlives a run, which resets only the exit request and, when given one,
// the program name.
struct Timer {
    int64_t dueNs = 0;
    uint32_t intervalMs = 0; // 0: once
    std::function<void()> action;
};

struct Display {
    Rect rect{0, 0, 1024, 768};
    std::vector<Screen *> shown; // visible screens, the last one active
    std::deque<std::function<void()>> posted;
    // Ordered by id, which is creation order. Ids start at 1, leaving 0 free to mean "no timer" in
    // dueTimer.
    std::map<int, Timer> timers;
    int nextTimer = 1;
    int64_t nowNs = 0;
    bool exitRequested = false;
    int beeps = 0;
    Script layout = Script::Unknown;
    std::vector<null::ShownErrorBox> boxes;
    std::vector<std::string> announcements;
    std::string programFile = "korvalen";
};

Display &display()
{
    static Display instance;
    return instance;
}

constexpr int64_t nsPerMs = 1000000;

// The earliest timer due by deadlineNs, or 0.
int dueTimer(int64_t deadlineNs)
{
    int found = 0;
    int64_t earliest = deadlineNs;
    for (const auto &[id, timer] : display().timers) {
        // The first test for found lets in a timer due exactly at the deadline; after that only a
        // strictly earlier one replaces it, so of two due at 30 ms the one created first wins.
        if (timer.dueNs <= earliest && (found == 0 || timer.dueNs < earliest)) {
            found = id;
            earliest = timer.dueNs;
        }
    }
    return found;
}

void fire(int id)
{
    Display &d = display();
    auto found = d.timers.find(id);
    // Copied, since the entry may be gone when the action runs: a one-shot is erased just below,
    // and a repeating action may stop its own timer.
    std::function<void()> action = found->second.action;
    // A repeating timer counts on from its last due time, not from now: a 10 ms timer due at 10 ms
    // but fired at 35 ms is next due at 20 ms, so the following dispatch fires it again.
    if (found->second.intervalMs == 0)
        d.timers.erase(found);
    else
        found->second.dueNs += int64_t(found->second.intervalMs) * nsPerMs;
    action();
}

// Runs the events posted so far and the timers due now; true when anything ran.
bool dispatchDue()
{
    Display &d = display();
    bool ran = false;
    // The count is taken up front, so events posted by these events wait for the next dispatch.
    // The empty test covers an event that dispatches in turn and drains the queue.
    for (size_t count = d.posted.size(); count > 0 && !d.posted.empty(); --count) {
        std::function<void()> event = std::move(d.posted.front());
        d.posted.pop_front();
        event();
        ran = true;
    }
    // Each timer once per dispatch, as a window system coalesces a late one.
    std::vector<int> due;
    for (const auto &[id, timer] : d.timers) {
        if (timer.dueNs <= d.nowNs)
            due.push_back(id);
    }
    for (int id : due) {
        // The ids were collected first because actions may add or stop timers; one stopped by an
        // earlier action is skipped here, as fire needs an existing id.
        if (d.timers.count(id)) {
            fire(id);
            ran = true;
        }
    }
    return ran;
}

class FakeClock final : public Clock {
public:
    int64_t nanoseconds() const override { return display().nowNs; }
    // Wraps to 0 after 2^32 ms, about 49.7 days.
    uint32_t milliseconds() const override { return static_cast<uint32_t>(display().nowNs / nsPerMs); }
};

} // namespace

// --- the display ---

Rect null::displayRect() { return display().rect; }

void null::screenShown(Screen *screen)
{
    // Removing it first keeps each screen in the list once, and showing a screen again makes it
    // the active one.
    screenGone(screen);
    display().shown.push_back(screen);
}

void null::screenHidden(Screen *screen) { screenGone(screen); }

void null::screenGone(Screen *screen) { std::erase(display().shown, screen); }

void null::requestExit() { display().exitRequested = true; }

Screen *null::activeScreen() { return display().shown.empty() ? nullptr : display().shown.back(); }

void null::setDisplaySize(int width, int height) { display().rect = Rect{0, 0, width, height}; }

bool null::exitRequested() { return display().exitRequested; }

void null::clearExitRequest() { display().exitRequested = false; }

// --- time and events ---

const Clock &systemClock()
{
    static const FakeClock clock;
    return clock;
}

int64_t null::nowNanoseconds() { return display().nowNs; }

// Timers shift with the clock, so their remaining time stays the same: at 5 ms with a timer due at
// 15 ms, setting 100 ms makes it due at 110 ms.
void null::setNow(int64_t nanoseconds)
{
    Display &d = display();
    for (auto &[id, timer] : d.timers)
        timer.dueNs += nanoseconds - d.nowNs;
    d.nowNs = nanoseconds;
}

void null::post(std::function<void()> event) { display().posted.push_back(std::move(event)); }

int null::after(uint32_t ms, std::function<void()> action)
{
    Display &d = display();
    d.timers[d.nextTimer] = Timer{d.nowNs + int64_t(ms) * nsPerMs, 0, std::move(action)};
    return d.nextTimer++;
}

int null::every(uint32_t ms, std::function<void()> action)
{
    Display &d = display();
    // An interval of 0 would mark the timer as a one-shot, so 0 is raised to 1 ms.
    d.timers[d.nextTimer] = Timer{d.nowNs + int64_t(std::max(ms, 1u)) * nsPerMs, std::max(ms, 1u), std::move(action)};
    return d.nextTimer++;
}

void null::stopTimer(int timer) { display().timers.erase(timer); }

void dispatchPendingEvents() { dispatchDue(); }

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // Work that is already due uses up the wait without moving the clock.
    if (dispatchDue())
        return;
    Display &d = display();
    const int64_t deadline = d.nowNs + int64_t(maxWaitMs) * nsPerMs;
    // The clock jumps only as far as the earliest timer: waiting 50 ms with timers due in 30 and
    // 40 ms stops at 30 and leaves the other for a later call.
    if (const int id = dueTimer(deadline)) {
        d.nowNs = std::max(d.nowNs, d.timers[id].dueNs);
        dispatchDue();
        return;
    }
    d.nowNs = deadline;
}

// --- the error box, the bell, the keyboard ---

void showErrorBox(const std::string &message)
{
    display().boxes.push_back({errorBoxCaption(display().programFile), errorBoxText(message)});
}

const std::vector<null::ShownErrorBox> &null::errorBoxes() { return display().boxes; }

void null::clearErrorBoxes() { display().boxes.clear(); }

std::string null::programFilePath() { return display().programFile; }

void announce(const std::string &text) { display().announcements.push_back(text); }

const std::vector<std::string> &null::announcements() { return display().announcements; }

void null::clearAnnouncements() { display().announcements.clear(); }

void beep() { ++display().beeps; }

int null::beeps() { return display().beeps; }

Script activeLayoutScript() { return display().layout; }

void null::setLayoutScript(Script script) { display().layout = script; }

// --- the program ---

int run(int argc, char **argv, const Program &program)
{
    Display &d = display();
    if (argc > 0 && argv[0])
        d.programFile = argv[0];
    // Cleared before the screens are made, so an exit requested while creating them still ends the
    // loop before its first dispatch.
    d.exitRequested = false;
    try {
        program.createScreens();
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    int status = 0;
    try {
        if (program.afterFirstPaint)
            program.afterFirstPaint();
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        // A failure here skips the loop but still destroys the screens, unlike one in
        // createScreens, which returns at once.
        status = 1;
    }
    // With nothing posted and no timer left, no input can ever come: the loop ends.
    while (status == 0 && !d.exitRequested) {
        if (dispatchDue())
            continue;
        // With this deadline every timer qualifies, so an idle loop jumps straight to the next
        // one. A repeating timer therefore keeps the loop going until it is stopped or an exit is
        // requested.
        const int id = dueTimer(INT64_MAX);
        if (id == 0)
            break;
        d.nowNs = std::max(d.nowNs, d.timers[id].dueNs);
    }
    if (program.destroyScreens)
        program.destroyScreens();
    return status;
}

} // namespace platform
