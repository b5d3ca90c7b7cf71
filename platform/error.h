// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// An error meant for the player: its message (UTF-8) is shown as it stands in the error box.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message) { }
    std::string message() const { return what(); }
};

} // namespace platform
