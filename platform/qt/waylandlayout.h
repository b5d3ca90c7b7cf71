// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/keyboardlayout.h"

#include <memory>

namespace platform::qt {

// Follows the compositor's keymap and active group through a wl_keyboard of our own on the
// display Qt's Wayland platform is connected to: the compositor sends the keymap and every
// group change to each keyboard the focused client holds, so Qt's own keyboard is untouched.
// Its events go to a queue of its own, dispatched without blocking when asked.
class WaylandLayout {
public:
    // Null where Qt's platform gives no Wayland display or the compositor offers no seat.
    static std::unique_ptr<WaylandLayout> create();
    ~WaylandLayout();

    // Unknown until the compositor has told the keymap and the group (the keyboard focus).
    Script script();

    struct State;

private:
    explicit WaylandLayout(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace platform::qt
