// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Bytes for the rule tests: the source tree's files and hand-written hex.

#include <fstream>
#include <sstream>
#include <string>

// A file of the source tree, by its path from the root; empty when it cannot be read.
inline std::string sourceFile(const std::string &path)
{
    std::ifstream in(KORVALEN_SOURCE_DIR "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string asset(const std::string &name) { return sourceFile("assets/" + name); }

// Bytes from hex digits; spaces between them are skipped.
inline std::string hex(const char *text)
{
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    int high = -1;
    for (; *text; ++text) {
        if (*text == ' ')
            continue;
        if (high < 0) {
            high = digit(*text);
        } else {
            bytes += char(high << 4 | digit(*text));
            high = -1;
        }
    }
    return bytes;
}
