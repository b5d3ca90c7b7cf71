// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/core/imagedecoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The built-in pictures, by file name ("game_planet.jpg", "button_ok.bmp"): decoded once
// (JPEG or BMP by the name's ending) and kept for the program's life. Raises platform::Error
// when the picture is missing or cannot be decoded.
const PixelImage &builtInPicture(const std::string &name);

// The size of a built-in picture read from its header, without decoding it; nothing when
// the picture is missing or its header is not understood.
std::optional<std::pair<int, int>> builtInPictureSize(const std::string &name);

// Starts decoding every built-in picture on a thread of its own, so that later
// builtInPicture calls find them ready. Safe to call once, early.
void prefetchBuiltInPictures();

// Supplied by each backend: the raw bytes of a built-in picture (Qt resources, Win32
// resources), or an empty view when there is none by that name. Must be thread-safe.
std::string_view builtInPictureBytes(const std::string &name);
// Supplied by each backend: the names of all built-in pictures.
std::vector<std::string> builtInPictureNames();

} // namespace platform
