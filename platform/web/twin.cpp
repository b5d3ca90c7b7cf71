// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's twin of the drawn controls: every control's description (controls::describe), put
// on the page as a real element by twin.js at the next display frame. Only what changed since
// the last frame is sent again.

#include "platform/web/twin.h"

#include "platform/controls/input.h"
#include "platform/core/spinmodel.h"
#include "platform/groupbox.h"
#include "platform/screen.h"
#include "platform/web/backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <utility>
#include <vector>

extern "C" {
void kv_twinScreen(int screen);
void kv_twinScreenGone(int screen);
void kv_twinOnTop(int screen, int onTop);
void kv_twinUpdate(int element, int screen, int parent, int role, const char *name, const char *value, int flags,
                   int valueNow, int x, int y, int width, int height);
void kv_twinRemove(int element);
void kv_twinFocus(int element);
void kv_twinSchedule();
}

namespace platform::web::twin {

namespace {

using accessible::Description;
using accessible::Role;

// The flags of kv_twinUpdate.
enum Flag { Shown = 1, Checked = 2, ReadOnly = 4, MultiLine = 8 };

// A control's or a screen's number on the page (its element's id).
int numberOf(const void *object) { return static_cast<int>(reinterpret_cast<uintptr_t>(object)); }

struct Sent {
    Description description;
    Rect rect;
};

struct State {
    std::vector<const Screen *> screens; // in the order made
    std::map<const Control *, Sent> sent; // what the page's elements now say
    std::set<const Control *> changed; // to send at the next frame
    bool screensChanged = false;
    bool focusMoved = false;
    bool scheduled = false;
};

State &state()
{
    static State all;
    return all;
}

void schedule()
{
    if (std::exchange(state().scheduled, true))
        return;
    kv_twinSchedule();
}

bool isPresent(const Screen &screen, const Control *control)
{
    const std::vector<Control *> &all = controls::controlsOf(screen);
    return std::find(all.begin(), all.end(), control) != all.end();
}

void send(const Control &control);

// A radio button's element sits in its group's, placed within it.
const Control *parentOf(const Control &control, const Description &description)
{
    if (description.role != Role::RadioButton)
        return nullptr;
    const Control *group = &static_cast<const RadioButton &>(control).group();
    // At the program's end the group may be gone first.
    if (!isPresent(control.screen(), group))
        return nullptr;
    if (!state().sent.contains(group))
        send(*group);
    return group;
}

void send(const Control &control)
{
    const Description description = controls::describe(control);
    if (description.role == Role::Graphic)
        return;
    Rect rect = controls::screenRect(control);
    const Control *parent = parentOf(control, description);
    const auto known = state().sent.find(&control);
    if (known != state().sent.end() && known->second.description == description && known->second.rect == rect)
        return;
    state().sent[&control] = Sent{description, rect};
    if (parent) {
        const Rect outer = controls::screenRect(*parent);
        rect.left -= outer.left;
        rect.top -= outer.top;
    }
    const accessible::State &s = description.state;
    const int flags = (s.shown ? Shown : 0) | (s.checked ? Checked : 0) | (s.readOnly ? ReadOnly : 0)
                      | (s.multiLine ? MultiLine : 0);
    const int valueNow = description.role == Role::SpinBox ? spin::valueOf(description.value) : 0;
    kv_twinUpdate(numberOf(&control), numberOf(&control.screen()), parent ? numberOf(parent) : 0,
                  static_cast<int>(description.role), description.name.c_str(), description.value.c_str(), flags,
                  valueNow, rect.left, rect.top, rect.width, rect.height);
}

} // namespace

void flush()
{
    State &all = state();
    all.scheduled = false;
    const Screen *top = topScreen();
    if (std::exchange(all.screensChanged, false)) {
        for (const Screen *screen : all.screens) {
            kv_twinOnTop(numberOf(screen), screen == top);
            for (const Control *control : controls::controlsOf(*screen))
                all.changed.insert(control);
        }
        all.focusMoved = true;
    }
    const std::set<const Control *> changed = std::move(all.changed);
    all.changed.clear();
    // In creation order: an element made comes after those made before it.
    for (const Screen *screen : all.screens) {
        for (const Control *control : controls::controlsOf(*screen)) {
            if (changed.contains(control))
                send(*control);
        }
    }
    if (std::exchange(all.focusMoved, false) && top) {
        const Control *focused = controls::focusedControl(*top);
        kv_twinFocus(focused && all.sent.contains(focused) ? numberOf(focused) : 0);
    }
}

namespace {

Control *elementControl(Screen &screen, int element)
{
    for (Control *control : controls::controlsOf(screen)) {
        if (numberOf(control) == element)
            return control;
    }
    return nullptr;
}

} // namespace

void screenMade(const Screen &screen)
{
    state().screens.push_back(&screen);
    kv_twinScreen(numberOf(&screen));
    screensChanged();
}

void screenGone(const Screen &screen)
{
    std::erase(state().screens, &screen);
    kv_twinScreenGone(numberOf(&screen));
}

void screensChanged()
{
    state().screensChanged = true;
    schedule();
}

void focusMoved(const Screen &screen)
{
    // A screen behind the one on top takes its focus to the page when it comes on top.
    if (&screen != topScreen())
        return;
    state().focusMoved = true;
    schedule();
}

void stateChanged(const Control &control)
{
    state().changed.insert(&control);
    schedule();
}

void controlGone(const Control &control)
{
    state().changed.erase(&control);
    if (state().sent.erase(&control))
        kv_twinRemove(numberOf(&control));
}

void focused(Screen &screen, int element)
{
    if (Control *control = elementControl(screen, element))
        controls::nativeFocus(*control);
}

void clicked(Screen &screen, int element)
{
    if (Control *control = elementControl(screen, element))
        controls::doAction(*control, accessible::Action::Press);
}

} // namespace platform::web::twin

// The page's frame after a change of the twin: it is brought up to date. Called from the
// browser's loop, so nothing thrown may leave it.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalen_twin()
{
    try {
        platform::web::twin::flush();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
    }
}
