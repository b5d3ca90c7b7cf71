// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboardlayout.h"

#include <windows.h>

namespace platform {

Script activeLayoutScript()
{
    // The thread's layout follows every switch the player makes in this program's windows;
    // its language tells the letters. Asking reads the thread's own state: no message, no wait.
    const LANGID language = LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)));
    switch (PRIMARYLANGID(language)) {
    case LANG_RUSSIAN:
    case LANG_UKRAINIAN:
    case LANG_BELARUSIAN:
    case LANG_BULGARIAN:
    case LANG_MACEDONIAN:
    case LANG_KAZAK:
    case LANG_KYRGYZ:
    case LANG_TATAR:
    case LANG_BASHKIR:
    case LANG_MONGOLIAN:
        return Script::Cyrillic;
    case LANG_ENGLISH:
    case LANG_GERMAN:
    case LANG_FRENCH:
    case LANG_SPANISH:
    case LANG_ITALIAN:
    case LANG_PORTUGUESE:
    case LANG_DUTCH:
    case LANG_POLISH:
    case LANG_CZECH:
    case LANG_SLOVAK:
    case LANG_HUNGARIAN:
    case LANG_ROMANIAN:
    case LANG_FINNISH:
    case LANG_SWEDISH:
    case LANG_NORWEGIAN:
    case LANG_DANISH:
    case LANG_ESTONIAN:
    case LANG_LATVIAN:
    case LANG_LITHUANIAN:
    case LANG_TURKISH:
        return Script::Latin;
    default:
        // Serbian and Azeri come in both scripts; Greek, Armenian, Georgian and the rest type neither.
        return Script::Unknown;
    }
}

} // namespace platform
