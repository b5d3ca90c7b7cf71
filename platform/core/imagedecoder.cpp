// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/imagedecoder.h"

#include "platform/error.h"

#include <bit>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace platform {

namespace {

// Decodes JPEG and 24-bit BMP data into top-down 0xFFRRGGBB pixels, and reads a picture's size
// from its headers alone. A JPEG passes through startDecoding, which yields the output size, then
// the pixel allocation, then readPixels. A libjpeg error inside either helper jumps back to that
// helper's setjmp, and decodeJpeg turns the resulting false into an Error after releasing the
// decoder. Both decoders refuse a side above 16384, a limit that pictureSize does not apply.
constexpr JDIMENSION maxSide = 16384;

// base must stay the first member: libjpeg keeps a pointer to it, and failDecoding casts that
// pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void failDecoding(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    // libjpeg requires error_exit not to return, so control leaves by the jump, with the message
    // already stored for the exception.
    std::longjmp(manager->jump, 1);
}

// Warnings (corrupt data, premature end) fail the decode too: a damaged picture is an error.
void onMessage(j_common_ptr info, int level)
{
    // Levels of 0 and above are trace messages, which are dropped.
    if (level < 0)
        failDecoding(info);
}

// The two helpers below hold no C++ objects, so the long jump out of libjpeg skips no destructor.
bool startDecoding(jpeg_decompress_struct *info, ErrorManager *manager, const unsigned char *data, unsigned long size)
{
    // setjmp returns 0 when first called and 1 after failDecoding jumps here. The saved point dies
    // with this function, so readPixels has to set its own.
    if (setjmp(manager->jump))
        return false;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    // Refused from the header alone: starting a progressive image reads all of it
    // into whole-image buffers, which takes seconds for a tiny file claiming 65000².
    if (info->image_width > maxSide || info->image_height > maxSide) {
        // No libjpeg error occurs on this path, so the message decodeJpeg reports is written by
        // hand.
        std::snprintf(manager->message, sizeof manager->message, "image too large");
        return false;
    }
    // Straight into 0xFFRRGGBB words: blue, green, red, alpha in memory on little-endian machines.
    info->out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(info);
    return true;
}

// bits must have room for output_height rows of bytesPerLine bytes; libjpeg writes into it with no
// buffer between.
bool readPixels(jpeg_decompress_struct *info, ErrorManager *manager, unsigned char *bits, size_t bytesPerLine)
{
    if (setjmp(manager->jump))
        return false;
    // libjpeg advances output_scanline as it delivers rows, so the loop needs no counter and the
    // row address follows it.
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + bytesPerLine * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

PixelImage decodeJpeg(std::string_view data)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = failDecoding;
    manager.base.emit_message = onMessage;
    jpeg_create_decompress(&info);

    PixelImage image;
    bool ok = startDecoding(&info, &manager, reinterpret_cast<const unsigned char *>(data.data()),
                            static_cast<unsigned long>(data.size()));
    if (ok) {
        // The output size is set only once startDecoding succeeds. The vector is sized here,
        // outside the helpers, so that no jump crosses its allocation.
        image.width = static_cast<int>(info.output_width);
        image.height = static_cast<int>(info.output_height);
        image.pixels.resize(size_t(image.width) * size_t(image.height));
        ok = readPixels(&info, &manager, reinterpret_cast<unsigned char *>(image.pixels.data()),
                        size_t(image.width) * 4);
    }
    // Runs on success and failure alike, and before the throw; the message outlives it because it
    // sits in manager.
    jpeg_destroy_decompress(&info);
    if (!ok)
        throw Error(std::string("Повреждённое изображение JPEG: ") + manager.message);
    return image;
}

namespace {

// Starts at the highest byte and shifts down, so the bytes 18 00 give 0x0018, which is 24. The
// caller checks that the range lies within data.
uint32_t readLittle(std::string_view data, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(data[at + size_t(i)]);
    return value;
}

} // namespace

PixelImage decodeBmp(std::string_view data)
{
    const auto fail = [] { return Error("Повреждённое изображение BMP"); };
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers all the fixed
    // offsets read below.
    if (data.size() < 54 || data.substr(0, 2) != "BM")
        throw fail();
    const uint32_t offset = readLittle(data, 10, 4);
    const uint32_t headerSize = readLittle(data, 14, 4);
    const int32_t width = static_cast<int32_t>(readLittle(data, 18, 4));
    const int32_t height = static_cast<int32_t>(readLittle(data, 22, 4));
    const uint32_t bits = readLittle(data, 28, 2);
    const uint32_t compression = readLittle(data, 30, 4);
    // The lower bound on height also excludes INT32_MIN, so negating a top-down height cannot
    // overflow.
    if (headerSize < 40 || bits != 24 || compression != 0 || width <= 0 || height == 0 || width > int32_t(maxSide)
        || height > int32_t(maxSide) || height < -int32_t(maxSide))
        throw fail();
    const bool bottomUp = height > 0;
    PixelImage image;
    image.width = width;
    image.height = bottomUp ? height : -height;
    // Stored rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 +
    // 3) & ~3 = 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // The offset is tested first so the subtraction cannot wrap, and dividing by the stride avoids
    // a product that might overflow.
    if (offset > data.size() || (data.size() - offset) / stride < size_t(image.height))
        throw fail();
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // With 3 bottom-up rows, output row 0 comes from stored row 2.
        const size_t row = offset + stride * size_t(bottomUp ? image.height - 1 - y : y);
        const auto *p = reinterpret_cast<const unsigned char *>(data.data() + row);
        uint32_t *out = image.pixels.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x, p += 3)
            out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    return image;
}

std::optional<std::pair<int, int>> pictureSize(std::string_view data)
{
    // These readers do no bounds checks; the size tests before their uses keep them in range.
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(data[at]); };
    const auto big16 = [&](size_t at) { return int(byte(at)) << 8 | int(byte(at + 1)); };
    const auto little32 = [&](size_t at) {
        return int32_t(uint32_t(byte(at)) | uint32_t(byte(at + 1)) << 8 | uint32_t(byte(at + 2)) << 16
                       | uint32_t(byte(at + 3)) << 24);
    };
    // 26 bytes reach just to the end of the height field at 22.
    if (data.size() >= 26 && data.substr(0, 2) == "BM") {
        const int32_t width = little32(18), height = little32(22);
        if (width > 0 && height != 0 && height != INT32_MIN)
            return std::pair{int(width), int(height < 0 ? -height : height)};
        return std::nullopt;
    }
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    // The frame header (a start-of-frame marker other than DHT, JPG and DAC) holds the size.
    for (size_t at = 2; at + 4 <= data.size();) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const int marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // image data before any frame header
        const size_t length = size_t(big16(at + 2));
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The 7 bytes are the length itself (2), the precision (1), the height (2) and the
            // width (2); with the marker they end at at + 9.
            if (length < 7 || at + 9 > data.size())
                return std::nullopt;
            const int height = big16(at + 5), width = big16(at + 7);
            if (width <= 0 || height <= 0)
                return std::nullopt;
            return std::pair{width, height};
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace platform
