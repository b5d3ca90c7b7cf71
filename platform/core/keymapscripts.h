// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/keyboardlayout.h"

#include <cstdint>
#include <vector>

namespace platform {

// The letters one keysym types (X11 and xkbcommon number keysyms alike): Latin for a–z and
// A–Z, Cyrillic for the Cyrillic keysym block, a Unicode keysym by its character.
Script keysymScript(std::uint32_t keysym);

// The script of each group (layout) of a keymap: the one most of its letter keys type at the
// first level, Unknown on a tie. A backend feeds it every key's first-level keysym per group.
class KeymapScripts {
public:
    void add(int group, std::uint32_t keysym);

    // Unknown for a group the keymap lacks, and for a negative one (no group known).
    Script of(int group) const;

private:
    struct Count {
        int latin = 0;
        int cyrillic = 0;
    };
    std::vector<Count> m_counts;
};

} // namespace platform
