// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told about each control, the same on every backend: role, name,
// states, value and the actions it may call. A backend only maps it onto its platform's
// interface (Qt's QAccessible, MSAA, ARIA).

#include <string>
#include <vector>

namespace platform::accessible {

enum class Role { PushButton, Text, Label, Grouping, RadioButton, CheckBox, SpinBox, Graphic };

enum class Action {
    Press, // runs a button, checks a radio button, toggles a check box
    Increase, // a count field's step up
    Decrease, // and down
};

struct State {
    bool shown = true;
    bool focusable = false;
    bool focused = false;
    bool checkable = false;
    bool checked = false;
    bool readOnly = false;
    bool multiLine = false;
    friend bool operator==(const State &, const State &) = default;
};

struct Description {
    Role role = Role::Graphic;
    std::string name;
    std::string value; // a text field's text, a memo's lines joined by line feeds
    State state;
    std::vector<Action> actions;
    friend bool operator==(const Description &, const Description &) = default;
};

// A picture button: a push button named by its face word that never takes the focus, yet
// Press runs it, so a screen reader's activate or mouse routing works it.
Description pictureButton(const std::string &word, bool shown);
// A single-line edit: its name, its text as the value.
Description editBox(const std::string &name, const std::string &text, bool readOnly, bool focused, bool shown);
// Read-only text of several lines, read line by line; focusable by a click only.
Description memoBox(const std::string &name, const std::vector<std::string> &lines, bool focused, bool shown);
// A group of radio buttons, named by its caption without the padding spaces.
Description groupBox(const std::string &caption, bool shown);
Description radioButton(const std::string &caption, bool checked, bool focused, bool shown);
Description checkBox(const std::string &caption, bool checked, bool focused, bool shown);
// The letter count: a spin box named by its caption, its text as the value, stepped by
// Increase and Decrease.
Description spinField(const std::string &name, const std::string &text, bool focused, bool shown);
// A label is read by its text.
Description label(const std::string &text, bool shown);
// Pictures and shapes: nothing to say.
Description graphic(bool shown);

// A caption without the spaces that pad it on screen (" Ваш уровень ").
std::string trimmed(const std::string &caption);
// The name a screen reader uses for a role, for tests and logs.
const char *roleName(Role role);

} // namespace platform::accessible
