// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pictures.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace platform {

namespace {

// The pictures' files, read from the source tree's assets/ once.
const std::map<std::string, std::string> &pictureFiles()
{
    // The lambda runs on the first call only. The map is never changed afterwards, so views into
    // its strings stay valid until the program ends.
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        for (const auto &entry : std::filesystem::directory_iterator(KORVALEN_NULL_ASSET_DIR)) {
            const std::string name = entry.path().filename().string();
            // The match is case-sensitive, and the extension stays part of the key that lookups
            // must give.
            if (!name.ends_with(".jpg") && !name.ends_with(".bmp"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            read.emplace(name, bytes.str());
        }
        return read;
    }();
    return files;
}

} // namespace

std::string_view builtInPictureBytes(const std::string &name)
{
    const auto found = pictureFiles().find(name);
    // An unknown name gives an empty view. A known one gives a view into the static map, with
    // nothing copied.
    return found == pictureFiles().end() ? std::string_view() : std::string_view(found->second);
}

std::vector<std::string> builtInPictureNames()
{
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted whatever order the directory listed
    // them in.
    for (const auto &[name, bytes] : pictureFiles())
        names.push_back(name);
    return names;
}

} // namespace platform
