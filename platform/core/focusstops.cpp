// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/focusrule.h"

#include "platform/groupbox.h"
#include "platform/memobox.h"

#include <cstddef>

namespace platform {

// Works out which controls can hold the keyboard focus and picks one when the focused control is
// hidden or a screen reader needs a starting point. The focus order becomes a list of stops, which
// focusAfterHiding searches and hands to nextFocusStop; readingFocus scans the controls directly
// instead. Nothing is stored, so each result reflects visibility and native state at the time of
// the call.
std::vector<FocusStop> focusStopsOf(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                                    const std::function<bool(const Control &)> &nativelyFocusable)
{
    std::vector<FocusStop> stops;
    for (Control *entry : order) {
        Control *stop = entry;
        if (auto *group = dynamic_cast<GroupBox *>(entry)) {
            stop = group->checkedButton();
            // Runs only when no button is checked, and ends at the group's first button.
            for (auto it = controls.begin(); !stop && it != controls.end(); ++it) {
                if (auto *button = dynamic_cast<RadioButton *>(*it); button && &button->group() == group)
                    stop = button;
            }
        }
        // Unavailable and null stops are added too, so stops[i] always belongs to order[i]. The
        // null test must come first because the later tests dereference stop.
        stops.push_back({stop, stop && entry->isVisible() && stop->isVisible() && nativelyFocusable(*stop)});
    }
    return stops;
}

std::vector<FocusStop> focusStopsOf(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                                    const FocusNative &native)
{
    return focusStopsOf(order, controls, [&](const Control &stop) { return native.canTakeFocus(stop); });
}

Control *focusAfterHiding(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                          const FocusNative &native, const Control &hidden)
{
    // The control must be hidden before this call, or its own stop could still count as available.
    const std::vector<FocusStop> stops = focusStopsOf(order, controls, native);
    int current = -1;
    for (std::size_t i = 0; i < order.size() && current < 0; ++i) {
        // The second test finds a radio button that stands for its group box: with the order edit,
        // group, hiding the group's checked button gives index 1.
        if (order[i] == &hidden || stops[i].control == &hidden)
            current = int(i);
    }
    const int next = nextFocusStop(stops, current, true);
    return next < 0 ? nullptr : stops[std::size_t(next)].control;
}

} // namespace platform

namespace platform {

Control *readingFocus(const std::vector<Control *> &controls, const FocusNative &native)
{
    for (Control *control : controls) {
        if (dynamic_cast<MemoBox *>(control) && control->isVisible() && native.canTakeFocus(*control))
            return control;
    }
    return nullptr;
}

} // namespace platform
