// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pictures.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <map>

// The pictures are files embedded in the program's memory file system under /assets.

namespace platform {

namespace {

constexpr const char *folder = "/assets/";

} // namespace

std::string_view builtInPictureBytes(const std::string &name)
{
    // Read once and kept: the views handed out stay valid for the program's life.
    static std::map<std::string, std::string> bytes;
    auto found = bytes.find(name);
    if (found == bytes.end()) {
        std::ifstream file(folder + name, std::ios::binary);
        std::string data;
        if (file)
            data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        found = bytes.emplace(name, std::move(data)).first;
    }
    return found->second;
}

std::vector<std::string> builtInPictureNames()
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder)) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.ends_with(".jpg") || name.ends_with(".bmp"))
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

} // namespace platform
