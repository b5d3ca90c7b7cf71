// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/accessible.h"

namespace platform::accessible {

// Builds the plain values that describe each kind of control to a screen reader. Each builder
// makes a Description, overwrites the part of its state that differs from the defaults and returns
// it by value. Nothing is kept between calls, so a Description is a snapshot of the arguments and
// does not follow later changes to the control.
std::string trimmed(const std::string &caption)
{
    const size_t first = caption.find_first_not_of(' ');
    // An empty or all-space caption ends here, as substr would throw if it started at npos.
    if (first == std::string::npos)
        return {};
    // For " ab " first is 1 and the last letter is at 2, so the length is 2 - 1 + 1 = 2. Inner
    // spaces stay.
    return caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

Description pictureButton(const std::string &word, bool shown)
{
    // The braces follow the member order of Description: role, name, value, state, actions.
    Description d{Role::PushButton, word, {}, {}, {Action::Press}};
    d.state.shown = shown;
    return d;
}

Description editBox(const std::string &name, const std::string &text, bool readOnly, bool focused, bool shown)
{
    Description d{Role::Text, name, text, {}, {}};
    // State fields left out here take their defaults. The designators must keep the order in which
    // State declares them.
    d.state = State{.shown = shown, .focusable = true, .focused = focused, .readOnly = readOnly};
    return d;
}

Description memoBox(const std::string &name, const std::vector<std::string> &lines, bool focused, bool shown)
{
    std::string value;
    for (const std::string &line : lines) {
        // Compares addresses, not text, so a later line equal to the first still gets its
        // separator: "a", "", "a" gives "a\n\na".
        if (&line != &lines.front())
            value += '\n';
        value += line;
    }
    Description d{Role::Text, name, value, {}, {}};
    d.state = State{.shown = shown, .focusable = true, .focused = focused, .readOnly = true, .multiLine = true};
    return d;
}

Description groupBox(const std::string &caption, bool shown)
{
    Description d{Role::Grouping, trimmed(caption), {}, {}, {}};
    d.state.shown = shown;
    return d;
}

Description radioButton(const std::string &caption, bool checked, bool focused, bool shown)
{
    Description d{Role::RadioButton, caption, {}, {}, {Action::Press}};
    d.state = State{.shown = shown, .focusable = true, .focused = focused, .checkable = true, .checked = checked};
    return d;
}

Description checkBox(const std::string &caption, bool checked, bool focused, bool shown)
{
    Description d{Role::CheckBox, caption, {}, {}, {Action::Press}};
    d.state = State{.shown = shown, .focusable = true, .focused = focused, .checkable = true, .checked = checked};
    return d;
}

Description spinField(const std::string &name, const std::string &text, bool focused, bool shown)
{
    Description d{Role::SpinBox, name, text, {}, {Action::Increase, Action::Decrease}};
    d.state = State{.shown = shown, .focusable = true, .focused = focused};
    return d;
}

Description label(const std::string &text, bool shown)
{
    Description d{Role::Label, text, {}, {}, {}};
    d.state.shown = shown;
    return d;
}

Description graphic(bool shown)
{
    // The defaults already give Role::Graphic, no name and no actions.
    Description d;
    d.state.shown = shown;
    return d;
}

const char *roleName(Role role)
{
    switch (role) {
    case Role::PushButton:
        return "push button";
    case Role::Text:
        return "text";
    case Role::Label:
        return "label";
    case Role::Grouping:
        return "grouping";
    case Role::RadioButton:
        return "radio button";
    case Role::CheckBox:
        return "check box";
    case Role::SpinBox:
        return "spin box";
    // Leaves the switch for the shared return, which also serves a value outside the enumeration.
    case Role::Graphic:
        break;
    }
    return "graphic";
}

} // namespace platform::accessible
