// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests read from outside (Module.ccall): the screen on the canvas, the
// control with the focus and a control's text, each by the names a screen reader says.

#include "platform/controls/input.h"
#include "platform/web/backend.h"

#include <emscripten.h>

#include <string>

namespace {

using platform::Control;
namespace controls = platform::controls;

// A control that holds a text, by its name: a label beside a field is named after its own text,
// which is often the field's name too.
Control *named(const platform::Screen &screen, const std::string &name)
{
    for (Control *control : controls::controlsOf(screen)) {
        const platform::accessible::Description description = controls::describe(*control);
        if (description.name == name && description.role != platform::accessible::Role::Label)
            return control;
    }
    return nullptr;
}

} // namespace

extern "C" {

// The accessible name of the focused control on the screen shown, or "".
EMSCRIPTEN_KEEPALIVE const char *korvalen_focus()
{
    static std::string name;
    const platform::Screen *screen = platform::web::topScreen();
    const Control *focused = screen ? controls::focusedControl(*screen) : nullptr;
    name = focused ? controls::describe(*focused).name : std::string();
    return name.c_str();
}

// The text of a control on the screen shown, by its accessible name; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char *korvalen_text(const char *name)
{
    static std::string text;
    const platform::Screen *screen = platform::web::topScreen();
    const Control *control = screen ? named(*screen, name) : nullptr;
    text = control ? controls::describe(*control).value : std::string();
    return text.c_str();
}

// The number of screens shown (1 but while one screen takes over from another).
EMSCRIPTEN_KEEPALIVE int korvalen_shownScreens() { return platform::web::shownScreenCount(); }
}
