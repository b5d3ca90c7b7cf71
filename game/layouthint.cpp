// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/layouthint.h"

using platform::Script;

namespace {

// Decodes one UTF-8 sequence at text[i] and moves i past it; a broken sequence yields
// U+FFFD and moves one byte on.
char32_t nextCharacter(std::string_view text, size_t &i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The run of one bits at the top of the lead byte gives the length. A stray continuation byte
    // (0x80–0xBF) or anything from 0xF8 up matches no case and gets 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return length == 1 ? lead : 0xFFFD;
    }
    // Keeps only the lead's payload bits. For А (D0 90) the mask is 0x7F >> 2 = 0x1F, leaving
    // 0x10; the next byte adds 0x10, giving 0x410.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skips the lead alone, so the byte that broke the sequence is read again as a
            // possible lead.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

HintChange LayoutHintRule::typed(std::string_view text) const
{
    Script last = Script::Unknown;
    for (size_t i = 0; i < text.size();) {
        const Script script = platform::scriptOf(nextCharacter(text, i));
        if (script != Script::Unknown)
            last = script;
    }
    if (last == Script::Unknown)
        return HintChange::Keep;
    return last == letters ? HintChange::Hide : HintChange::Show;
}

HintChange LayoutHintRule::layoutIs(Script layout)
{
    if (layout == lastLayout)
        return HintChange::Keep;
    // Unknown is stored too, so returning from it to the earlier layout counts as a change and
    // decides the hint anew.
    lastLayout = layout;
    if (layout == Script::Unknown)
        return HintChange::Keep;
    return layout == letters ? HintChange::Hide : HintChange::Show;
}

std::string LayoutHintRule::text() const
{
    return letters == Script::Cyrillic ? "Переключите раскладку клавиатуры на русскую"
                                       : "Переключите раскладку клавиатуры на латинскую (английскую)";
}
