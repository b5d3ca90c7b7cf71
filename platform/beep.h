// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Sounds the system bell.
void beep();

// What a control sounds when it refuses a key; handed to the control that rings it.
class Bell {
public:
    virtual ~Bell() = default;
    virtual void ring() = 0;
};

} // namespace platform
