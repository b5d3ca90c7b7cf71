// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes either decode to a picture or raise platform::Error; libjpeg never ends the process.

#include "platform/error.h"
#include "platform/core/imagedecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const platform::PixelImage image
            = platform::decodeJpeg(std::string_view(reinterpret_cast<const char *>(data), size));
        if (image.width <= 0 || image.height <= 0
            || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
            std::fputs("decodeJpeg returned no picture without an error\n", stderr);
            std::abort();
        }
    } catch (const platform::Error &) {
    }
    return 0;
}
