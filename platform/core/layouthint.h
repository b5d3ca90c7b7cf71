// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/keyboardlayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Latin for A–Z and a–z, Cyrillic for the Cyrillic letters (U+0400–U+04FF, Ё included),
// Unknown for everything else: digits, punctuation, other letters.
Script scriptOf(char32_t character);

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

// What a screen does with the hint that asks the player to switch the keyboard layout.
enum class HintChange { Keep, Show, Hide };

// When a round's letters cannot be typed with the layout in use: a letter of the other set
// arrives in the input box, or the platform tells of a layout of the other set. A letter
// of the round's set, or a switch to a layout of that set, takes the hint away again.
class LayoutHintRule {
public:
    explicit LayoutHintRule(Script letters) : letters(letters) { }

    // Text that arrived in the input box (UTF-8); its last letter of either set decides.
    HintChange typed(std::string_view text) const;

    // The active layout as the platform tells it, first at the round's start and then as
    // often as wanted: only a change to a known layout changes the hint.
    HintChange layoutIs(Script layout);

    // The hint's words for the round's set.
    std::string text() const;

private:
    Script letters;
    Script lastLayout = Script::Unknown;
};

} // namespace platform
