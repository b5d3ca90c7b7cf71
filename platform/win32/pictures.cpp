// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pictures.h"

#include "platform/win32/native.h"

#include <algorithm>
#include <cctype>

// The built-in pictures are RCDATA resources named by their file names.
namespace platform {

std::string_view builtInPictureBytes(const std::string &name)
{
    // Resources stay mapped for the program's life; lookups are thread-safe.
    HRSRC found = FindResourceW(nullptr, win32::widen(name).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return std::string_view(static_cast<const char *>(bytes), SizeofResource(nullptr, found));
}

namespace {
BOOL CALLBACK collectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    if (IS_INTRESOURCE(name))
        return TRUE;
    // The resource compiler stores names in capitals; the files are named in small letters.
    std::string text = win32::narrow(name);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    reinterpret_cast<std::vector<std::string> *>(names)->push_back(text);
    return TRUE;
}
} // namespace

std::vector<std::string> builtInPictureNames()
{
    std::vector<std::string> names;
    EnumResourceNamesW(nullptr, MAKEINTRESOURCEW(10), collectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

} // namespace platform
