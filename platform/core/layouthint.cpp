// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/layouthint.h"

namespace platform {

namespace {

// Decodes one UTF-8 sequence at text[i] and moves i past it; a broken sequence yields
// U+FFFD and moves one byte on.
char32_t nextCharacter(std::string_view text, size_t &i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return length == 1 ? lead : 0xFFFD;
    }
    // The mask keeps the lead's payload bits. For D0 AF it is 0x7F >> 2 = 0x1F, leaving 0x10; the
    // next byte adds 0x2F, giving 0x42F.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead is skipped, so the byte that broke the sequence is decoded afresh as a
        // possible lead.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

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
    // These keysyms are the code point plus 0x1000000, so 0x1000416 is U+0416, a Cyrillic letter.
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF) // a Unicode keysym
        return scriptOf(char32_t(keysym - 0x1000000));
    return Script::Unknown;
}

void KeymapScripts::add(int group, std::uint32_t keysym)
{
    if (group < 0)
        return;
    // Groups may arrive in any order; those skipped over get zero counts, which of() reports as
    // Unknown.
    if (size_t(group) >= m_counts.size())
        m_counts.resize(group + 1);
    const Script script = keysymScript(keysym);
    m_counts[group].latin += script == Script::Latin;
    m_counts[group].cyrillic += script == Script::Cyrillic;
}

Script KeymapScripts::of(int group) const
{
    if (group < 0 || size_t(group) >= m_counts.size())
        return Script::Unknown;
    const Count &count = m_counts[group];
    return count.latin > count.cyrillic   ? Script::Latin
           : count.cyrillic > count.latin ? Script::Cyrillic
                                          : Script::Unknown;
}

HintChange LayoutHintRule::typed(std::string_view text) const
{
    // Characters of neither set leave last alone, so "ж1" still counts as Cyrillic, and text
    // without such letters keeps the hint.
    Script last = Script::Unknown;
    for (size_t i = 0; i < text.size();) {
        const Script script = scriptOf(nextCharacter(text, i));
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
    // Unknown is stored as well, so a layout that goes from Latin to Unknown and back to Latin is
    // reported again on its return.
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

} // namespace platform
