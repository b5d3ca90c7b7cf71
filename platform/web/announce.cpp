// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announce.h"

#include <emscripten.h>

namespace {

// A region of the page, visually hidden, that browser screen readers speak at once whenever its
// text changes (aria-live="assertive"): the canvas itself says nothing.
EM_JS(void, kv_announce, (const char *text), {
    let region = document.getElementById('korvalen-announcer');
    if (!region) {
        region = document.createElement('div');
        region.id = 'korvalen-announcer';
        region.setAttribute('aria-live', 'assertive');
        region.setAttribute('aria-atomic', 'true');
        region.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;margin:-1px;padding:0;'
                               + 'overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap;border:0';
        document.body.appendChild(region);
    }
    // The same text again would change nothing, and be said by no one: a no-break space, which
    // no screen reader speaks, makes it new.
    const said = UTF8ToString(text);
    region.textContent = region.textContent == said ? said + String.fromCharCode(160) : said;
});

} // namespace

namespace platform {

void announce(const std::string &text) { kv_announce(text.c_str()); }

} // namespace platform
