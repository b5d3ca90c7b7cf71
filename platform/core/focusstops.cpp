// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/focusrule.h"

#include "platform/groupbox.h"

namespace platform {

std::vector<FocusStop> focusStopsOf(const std::vector<Control *> &order, const std::vector<Control *> &controls,
                                    const std::function<bool(const Control &)> &nativelyFocusable)
{
    std::vector<FocusStop> stops;
    for (Control *entry : order) {
        Control *stop = entry;
        if (auto *group = dynamic_cast<GroupBox *>(entry)) {
            stop = group->checkedButton();
            for (auto it = controls.begin(); !stop && it != controls.end(); ++it) {
                if (auto *button = dynamic_cast<RadioButton *>(*it); button && &button->group() == group)
                    stop = button;
            }
        }
        stops.push_back({stop, stop && entry->isVisible() && stop->isVisible() && nativelyFocusable(*stop)});
    }
    return stops;
}

} // namespace platform
