// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace platform {

// The caption: the program file's name without its folder, cut at its first full stop,
// every letter after the first in lower case.
std::string errorBoxCaption(const std::string &programFilePath);

// The message with a full stop added, unless it is empty or already ends in a full stop
// or in a character that sorts before it.
std::string errorBoxText(const std::string &message);

} // namespace platform
