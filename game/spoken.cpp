// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/spoken.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using Name = std::pair<std::string_view, std::string_view>;

// А to Я as the round asks for them (no Ё).
constexpr std::array<Name, 32> cyrillicNames{{
    {"А", "а"},         {"Б", "бэ"},          {"В", "вэ"},
    {"Г", "гэ"},        {"Д", "дэ"},          {"Е", "е"},
    {"Ж", "жэ"},        {"З", "зэ"},          {"И", "и"},
    {"Й", "и краткое"}, {"К", "ка"},          {"Л", "эль"},
    {"М", "эм"},        {"Н", "эн"},          {"О", "о"},
    {"П", "пэ"},        {"Р", "эр"},          {"С", "эс"},
    {"Т", "тэ"},        {"У", "у"},           {"Ф", "эф"},
    {"Х", "ха"},        {"Ц", "цэ"},          {"Ч", "че"},
    {"Ш", "ша"},        {"Щ", "ща"},          {"Ъ", "твёрдый знак"},
    {"Ы", "ы"},         {"Ь", "мягкий знак"}, {"Э", "э"},
    {"Ю", "ю"},         {"Я", "я"},
}};

// A to Y (Z is never asked for, but has its name too).
constexpr std::array<Name, 26> latinNames{{
    {"A", "эй"},  {"B", "би"},     {"C", "си"},   {"D", "ди"},  {"E", "и"},   {"F", "эф"}, {"G", "джи"},
    {"H", "эйч"}, {"I", "ай"},     {"J", "джей"}, {"K", "кей"}, {"L", "эл"},  {"M", "эм"}, {"N", "эн"},
    {"O", "оу"},  {"P", "пи"},     {"Q", "кью"},  {"R", "ар"},  {"S", "эс"},  {"T", "ти"}, {"U", "ю"},
    {"V", "ви"},  {"W", "дабл-ю"}, {"X", "экс"},  {"Y", "уай"}, {"Z", "зед"},
}};

// Scans the table from the front and returns the other half of the first pair that matches: "Ф"
// with byLetter set gives "эф", and "эф" without it gives "Ф". The key must match the whole string
// byte for byte, so a lower-case "ф" finds nothing.
template <size_t N> std::string lookUp(const std::array<Name, N> &names, std::string_view key, bool byLetter)
{
    for (const Name &name : names) {
        if ((byLetter ? name.first : name.second) == key)
            return std::string(byLetter ? name.second : name.first);
    }
    // No entry is empty, so an empty result can only mean that the key was not found.
    return {};
}

} // namespace

std::string spokenLetter(const std::string &letter)
{
    // No capital stands in both tables: Cyrillic "С" and Latin "C" look alike but differ in UTF-8,
    // so the order of the two lookups does not affect the result.
    if (std::string name = lookUp(cyrillicNames, letter, true); !name.empty())
        return name;
    if (std::string name = lookUp(latinNames, letter, true); !name.empty())
        return name;
    return letter;
}

std::string letterOfSpokenName(const std::string &name, bool cyrillic)
{
    // The set has to be given because some names occur in both tables: "эф" is "Ф" in the Cyrillic
    // one and "F" in the Latin one.
    return cyrillic ? lookUp(cyrillicNames, name, false) : lookUp(latinNames, name, false);
}

std::string spokenHit() { return "есть"; }

// For "Ф" this gives "есть, эф" as one announcement.
std::string spokenLetterAfterHit(const std::string &letter) { return spokenHit() + ", " + spokenLetter(letter); }

std::string spokenMiss(int hits) { return "промах, попаданий: " + std::to_string(hits); }

std::string spokenRoundCleared(int hits) { return "раунд пройден, попаданий: " + std::to_string(hits); }
