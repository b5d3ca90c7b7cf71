// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform::qt {

// Registers the pictures and the icon compiled into the program (":/name"); once is enough,
// more calls do nothing.
void loadBuiltInResources();

} // namespace platform::qt
