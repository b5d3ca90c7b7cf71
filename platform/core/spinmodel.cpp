// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/spinmodel.h"

#include "platform/intconv.h"
#include "platform/spinfield.h"

#include <algorithm>
#include <limits>

namespace platform::spin {

bool letsIn(std::u32string_view typed, std::u32string_view decimalSeparator)
{
    if (typed.empty())
        return true; // arrows, Home: nothing typed
    const char32_t first = typed.front();
    // Must come before the control code test below, which would let Enter in.
    if (first == U'\r')
        return false;
    if (first < 0x20 || (first >= 0x7F && first < 0xA0))
        return true; // Backspace, Tab, Escape and other control codes
    while (!typed.empty()) {
        // The separator may be several characters long and is matched whole. An empty one has to
        // be excluded: it would match everywhere, remove nothing and loop forever.
        if (!decimalSeparator.empty() && typed.starts_with(decimalSeparator)) {
            typed.remove_prefix(decimalSeparator.size());
            continue;
        }
        const char32_t c = typed.front();
        if (!((c >= U'0' && c <= U'9') || c == U'+' || c == U'-'))
            return false;
        typed.remove_prefix(1);
    }
    return true;
}

int32_t valueOf(const std::string &text) { return strToIntDef(text, 0); }

std::string stepped(const std::string &text, int delta)
{
    using Limits = std::numeric_limits<int32_t>;
    // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 stepped by 1 stays
    // 2147483647.
    return std::to_string(std::clamp<int64_t>(int64_t{valueOf(text)} + delta, Limits::min(), Limits::max()));
}

namespace {

Colour towardsGrey(Colour c, int percent)
{
    // The 50 rounds to nearest: 255 at 75 percent gives (6375 + 9600 + 50) / 100 = 160.
    const auto part = [&](int v) { return uint8_t((v * (100 - percent) + 128 * percent + 50) / 100); };
    return Colour{part(c.r), part(c.g), part(c.b)};
}

} // namespace

Colour lineColour(Colour background) { return towardsGrey(background, 75); }

Colour faceColour(Colour background, bool down) { return towardsGrey(background, down ? 60 : 30); }

void Repeat::press(int step)
{
    m_held = step;
    m_down = true;
    m_pressedAtNs = m_clock.nanoseconds();
    m_repeats = 0;
}

// Counted from the press, not from the last repeat, so late calls do not add up to a drift.
int64_t Repeat::nextDueNs() const
{
    return (int64_t{SpinField::repeatDelayMs} + int64_t{m_repeats} * SpinField::repeatIntervalMs) * 1000000;
}

int Repeat::fire()
{
    if (!m_held)
        return 0;
    const int64_t elapsedNs = m_clock.nanoseconds() - m_pressedAtNs;
    if (elapsedNs < nextDueNs())
        return 0;
    // Counts all intervals passed so far, so a late call gives one step instead of a burst: two
    // and a half intervals after the delay, m_repeats becomes 3.
    m_repeats = int((elapsedNs - int64_t{SpinField::repeatDelayMs} * 1000000)
                    / (int64_t{SpinField::repeatIntervalMs} * 1000000))
                + 1;
    return m_down ? m_held : 0;
}

int64_t Repeat::msToNext() const
{
    const int64_t remainingNs = nextDueNs() - (m_clock.nanoseconds() - m_pressedAtNs);
    // Rounded up, so a wait of this length does not end before the repeat is due.
    return std::max<int64_t>(0, (remainingNs + 999999) / 1000000);
}

int Repeat::release(bool over)
{
    const int step = m_held;
    // Zero means nothing is held, which stops fire().
    m_held = 0;
    return over ? step : 0;
}

} // namespace platform::spin
