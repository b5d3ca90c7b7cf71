// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/keymapscripts.h"
#include "platform/keyboardlayout.h"

#include <cstddef>

namespace platform {

Script scriptOf(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return Script::Latin;
    if (c >= 0x0400 && c <= 0x04FF)
        return Script::Cyrillic;
    return Script::Unknown;
}

Script keysymScript(std::uint32_t keysym)
{
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= 'a' && keysym <= 'z'))
        return Script::Latin;
    if (keysym >= 0x6A1 && keysym <= 0x6FF) // the Cyrillic keysym block
        return Script::Cyrillic;
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF) // a Unicode keysym
        return scriptOf(char32_t(keysym - 0x1000000));
    return Script::Unknown;
}

void KeymapScripts::add(int group, std::uint32_t keysym)
{
    if (group < 0)
        return;
    if (std::size_t(group) >= m_counts.size())
        m_counts.resize(group + 1);
    const Script script = keysymScript(keysym);
    m_counts[group].latin += script == Script::Latin;
    m_counts[group].cyrillic += script == Script::Cyrillic;
}

Script KeymapScripts::of(int group) const
{
    if (group < 0 || std::size_t(group) >= m_counts.size())
        return Script::Unknown;
    const Count &count = m_counts[group];
    return count.latin > count.cyrillic   ? Script::Latin
           : count.cyrillic > count.latin ? Script::Cyrillic
                                          : Script::Unknown;
}

} // namespace platform
