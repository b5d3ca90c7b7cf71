// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/errorboxtext.h"

#include <cctype>

namespace platform {

std::string errorBoxCaption(const std::string &programFilePath)
{
    std::string name = programFilePath.substr(programFilePath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    // ASCII letters only: program file names are ASCII.
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

std::string errorBoxText(const std::string &message)
{
    // A multi-byte UTF-8 character ends in a byte above '.', as its code point sorts above it.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

} // namespace platform
