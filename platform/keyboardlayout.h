// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// The letters a keyboard layout types, or a typed character is.
enum class Script { Unknown, Latin, Cyrillic };

// The letters the keyboard layout now active for the program types; Unknown where the
// platform cannot tell. Cheap enough to ask at every step of a round: the backend keeps
// the answer current as the player switches layouts.
Script activeLayoutScript();

// Latin for A–Z and a–z, Cyrillic for the Cyrillic letters (U+0400–U+04FF, Ё included),
// Unknown for everything else: digits, punctuation, other letters.
Script scriptOf(char32_t character);

} // namespace platform
