// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What the round says through the screen reader.

// A letter as a screen reader speaks it unambiguously: a Russian capital by its name ("эф"),
// a Latin one by the name Russian speakers give it ("би"). Anything else unchanged.
std::string spokenLetter(const std::string &letter);
// The letter a spoken name stands for in a set (Cyrillic or Latin); empty if none.
std::string letterOfSpokenName(const std::string &name, bool cyrillic);

// A letter after a hit follows the hit's word: said on their own, the hit would be cut short
// by the letter 20 ms later.
std::string spokenLetterAfterHit(const std::string &letter);
std::string spokenHit();
std::string spokenMiss(int hits);
std::string spokenRoundCleared(int hits);
