// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/beep.h"

namespace platform {

// The system's bell, rung where no other Bell was handed in.
class SystemBell final : public Bell {
public:
    void ring() override { beep(); }
};

} // namespace platform
