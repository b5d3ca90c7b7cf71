// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace platform {

// The whole of a tune's file, named relative to the working folder, read only when it is a
// regular file on disk of at most MidiFile::maxFileSize bytes (one byte more tells it is too
// large). A pipe, a device or a folder is refused without waiting on it. Raises platform::Error
// with a message for the player. Each backend reads files its own system's way.
std::string readTuneFile(const std::string &fileName);

// «name», as the player's messages quote a file.
inline std::string quotedFileName(const std::string &fileName) { return "«" + fileName + "»"; }

} // namespace platform
