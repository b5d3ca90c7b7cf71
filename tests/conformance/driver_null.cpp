// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conformance suite's driver for the null backend.

#include "driver.h"

#include "platform/control.h"
#include "platform/core/painter.h"
#include "platform/eventdispatch.h"
#include "platform/null/inject.h"
#include "platform/screen.h"

namespace null = platform::null;

namespace driver {

const char *backendName() { return "null"; }

// The handle is empty, so dropping it ends nothing, and the arguments are left untouched.
std::shared_ptr<void> start(int &, char **) { return nullptr; }

void pressKey(Key key)
{
    // There is no default: a Key added to the enum needs its own case here, or pressing it does
    // nothing.
    switch (key) {
    case Key::Tab:
        return null::pressKey(null::Key::Tab);
    case Key::BackTab:
        return null::pressKey(null::Key::BackTab);
    case Key::Up:
        return null::pressKey(null::Key::Up);
    case Key::Down:
        return null::pressKey(null::Key::Down);
    case Key::Space:
        return null::pressKey(null::Key::Space);
    }
}

void typeText(const std::string &text) { null::typeText(text); }

void press(const platform::Control &control, platform::Point at) { null::pressOn(control, at); }

void release(const platform::Control &control, platform::Point at) { null::releaseOn(control, at); }

// Does not go through press() and release() above, so a change to those does not reach clicks.
void click(const platform::Control &control, platform::Point at) { null::clickAt(control, at); }

void wait(int ms)
{
    // Widened before multiplying: 3000 ms is 3000000000 ns, too big for a 32-bit int.
    const int64_t end = null::nowNanoseconds() + int64_t(ms) * 1000000;
    // The time left is rounded up to whole milliseconds, so 1 ns left asks for 1 ms, not 0. With
    // ms at 0 or below no events are dispatched.
    while (null::nowNanoseconds() < end)
        platform::dispatchEventsWithin(uint32_t((end - null::nowNanoseconds() + 999999) / 1000000));
}

std::optional<platform::Colour> pixel(const platform::Screen &screen, platform::Point at)
{
    const platform::PixelImage &shown = null::shownPixels(screen);
    // A point outside the image gives nothing, so pixel() is not asked for it.
    if (!platform::Rect{0, 0, shown.width, shown.height}.contains(at))
        return std::nullopt;
    return platform::paint::colourOf(shown.pixel(at.x, at.y));
}

void requestClose(platform::Screen &screen) { null::requestClose(screen); }

bool endsTheLoop(const std::function<void()> &action)
{
    // Drops a request left from earlier, which would otherwise count as the action's.
    null::clearExitRequest();
    action();
    const bool ended = null::exitRequested();
    null::clearExitRequest();
    return ended;
}

std::vector<ShownBox> boxesShownBy(const std::function<void()> &action)
{
    null::clearErrorBoxes();
    action();
    std::vector<ShownBox> boxes;
    for (const null::ShownErrorBox &box : null::errorBoxes())
        boxes.push_back({box.caption, box.text});
    // Cleared only once the captions and texts are copied out.
    null::clearErrorBoxes();
    return boxes;
}

std::string programFilePath() { return null::programFilePath(); }

} // namespace driver
