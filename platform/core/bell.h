// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/beep.h"

namespace platform {

// What a control sounds when it refuses a key.
class Bell {
public:
    virtual ~Bell() = default;
    virtual void ring() = 0;
};

// The system's bell.
class SystemBell final : public Bell {
public:
    void ring() override { beep(); }
};

} // namespace platform
