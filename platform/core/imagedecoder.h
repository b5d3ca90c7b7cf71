// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A decoded picture: width x height pixels, rows top to bottom, each 0xFFRRGGBB.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Decodes a JPEG with libjpeg. A corrupt or truncated image, or one too large to hold,
// raises platform::Error; libjpeg never ends the process.
PixelImage decodeJpeg(std::string_view data);

// Decodes an uncompressed 24-bit Windows bitmap (bottom-up or top-down); raises
// platform::Error for anything else.
PixelImage decodeBmp(std::string_view data);

// The width and height a JPEG's frame header or a bitmap's header gives, read without
// decoding; nothing when there is no such header.
std::optional<std::pair<int, int>> pictureSize(std::string_view data);

} // namespace platform
