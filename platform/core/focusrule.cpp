// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/focusrule.h"

#include <cstddef>

namespace platform {

int nextFocusStop(const std::vector<FocusStop> &stops, int current, bool forwards)
{
    const int count = int(stops.size());
    // Starts just outside the list, so the first step lands on index 0 going forwards or on the
    // last index going backwards.
    if (current < 0 || current >= count)
        current = forwards ? -1 : count;
    // The last of the count steps comes back to current, so a sole available stop returns itself.
    // An empty list skips the loop and its division by count.
    for (int step = 1; step <= count; ++step) {
        const int at = forwards ? current + step : current - step;
        // C++ remainders keep the sign: with 4 stops, one back from 0 gives -1, then 3 after
        // adding count.
        const int index = ((at % count) + count) % count;
        if (stops[std::size_t(index)].available && stops[std::size_t(index)].control)
            return index;
    }
    return -1;
}

int focusStopOf(const std::vector<FocusStop> &stops, const Control *control)
{
    // A stop may hold nullptr, which a null control would otherwise match.
    if (!control)
        return -1;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].control == control)
            return int(i);
    }
    return -1;
}

void FocusMemory::focusMoved(Control *control, bool screenShown)
{
    if (screenShown && control)
        m_remembered = control;
}

void FocusMemory::forget(const Control *control)
{
    // Drops the pointer before it can dangle; another control's memory stays.
    if (m_remembered == control)
        m_remembered = nullptr;
}

Control *FocusMemory::focusOnShow(const std::vector<FocusStop> &stops, bool rememberedAvailable) const
{
    if (m_remembered && rememberedAvailable)
        return m_remembered;
    const int first = nextFocusStop(stops, -1, true);
    return first < 0 ? nullptr : stops[std::size_t(first)].control;
}

} // namespace platform
