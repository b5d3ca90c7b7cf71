// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests read from outside (Module.ccall): the screen on the canvas, the
// control with the focus and a control's text, each by the names a screen reader says.

#include "platform/web/screenimpl.h"

#include <emscripten.h>

#include <string>

namespace platform {

namespace {

ControlImpl *named(const ScreenImpl &screen, const std::string &name)
{
    for (ControlImpl *control : screen.controls) {
        if (control->accessibleName == name)
            return control;
    }
    return nullptr;
}

} // namespace

} // namespace platform

extern "C" {

// The accessible name of the focused control on the screen shown, or "".
EMSCRIPTEN_KEEPALIVE const char *korvalen_focus()
{
    static std::string name;
    auto &shown = platform::shownScreens();
    const platform::ControlImpl *focused = shown.empty() ? nullptr : shown.back()->focused;
    name = focused ? focused->accessibleName : std::string();
    return name.c_str();
}

// The text of a control on the screen shown, by its accessible name; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char *korvalen_text(const char *name)
{
    static std::string text;
    auto &shown = platform::shownScreens();
    const platform::ControlImpl *control = shown.empty() ? nullptr : platform::named(*shown.back(), name);
    text = control ? control->text() : std::string();
    return text.c_str();
}

// The number of screens shown (1 but while one screen takes over from another).
EMSCRIPTEN_KEEPALIVE int korvalen_shownScreens() { return static_cast<int>(platform::shownScreens().size()); }
}
