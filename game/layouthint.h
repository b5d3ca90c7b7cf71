// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/keyboardlayout.h"

#include <string>
#include <string_view>

// What a screen does with the hint that asks the player to switch the keyboard layout.
enum class HintChange { Keep, Show, Hide };

// When a round's letters cannot be typed with the layout in use: a letter of the other set
// arrives in the input box, or the platform tells of a layout of the other set. A letter
// of the round's set, or a switch to a layout of that set, takes the hint away again.
class LayoutHintRule {
public:
    explicit LayoutHintRule(platform::Script letters) : letters(letters) { }

    // Text that arrived in the input box (UTF-8); its last letter of either set decides.
    HintChange typed(std::string_view text) const;

    // The active layout as the platform tells it, first at the round's start and then as
    // often as wanted: only a change to a known layout changes the hint.
    HintChange layoutIs(platform::Script layout);

    // The hint's words for the round's set.
    std::string text() const;

private:
    platform::Script letters;
    platform::Script lastLayout = platform::Script::Unknown;
};
