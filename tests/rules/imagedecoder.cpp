// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Picture decoding: the pictures' headers, damaged JPEGs and bitmaps.

#include "files.h"

#include "platform/core/imagedecoder.h"
#include "platform/error.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// The pixels hashed (FNV-1a over each pixel's bytes, low byte first).
uint64_t hashOf(const platform::PixelImage &image)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const uint32_t pixel : image.pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 1099511628211ULL;
        }
    }
    return hash;
}

bool contains(const std::string &data, const char *part) { return data.find(part) != std::string::npos; }

} // namespace

// Headers that give no size: the picture is then decoded at once, and reported if need be.
TEST_CASE("no size without a frame header")
{
    const std::string jpeg = asset("game_planet.jpg");
    const std::string bmp = asset("menu_alien.bmp");
    REQUIRE_FALSE(jpeg.empty());
    REQUIRE_FALSE(bmp.empty());
    std::string flat = bmp;
    flat[22] = flat[23] = flat[24] = flat[25] = 0; // height 0
    const std::string noFrame = jpeg.substr(0, jpeg.find("\xFF\xC0"));
    const std::string badLength = jpeg.substr(0, 4) + std::string("\x00\x01", 2);
    for (const std::string &data :
         {std::string("not a picture"), jpeg.substr(0, 3), noFrame,
          noFrame + std::string("\xFF\xDA\x00\x02\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 17), badLength,
          flat, bmp.substr(0, 20)}) {
        CAPTURE(data.substr(0, 8));
        CHECK_FALSE(platform::pictureSize(data));
    }
    // A frame header after fill bytes and a marker without a length still counts.
    const size_t frame = jpeg.find("\xFF\xC0");
    const std::string padded = jpeg.substr(0, frame) + std::string("\xFF\xFF\xFF\x01", 4) + jpeg.substr(frame);
    const auto size = platform::pictureSize(padded);
    REQUIRE(size);
    CHECK(size->first == 275);
    CHECK(size->second == 259);
}

// Our bitmap reader against Qt 6's, pixel for pixel: the hashes are of the pixels Qt's reader
// gives (converted to 32-bit RGB), taken once.
TEST_CASE("bitmaps decode as Qt reads them")
{
    struct Case {
        const char *name;
        int width;
        int height;
        uint64_t hash;
    };
    for (const Case c : {Case{"menu_alien.bmp", 192, 182, 0xb294db7181560ac1ULL},
                         Case{"button_ok.bmp", 196, 22, 0x3887214a78c6d6e0ULL}}) {
        INFO(c.name);
        const platform::PixelImage ours = platform::decodeBmp(asset(c.name));
        CHECK(ours.width == c.width);
        CHECK(ours.height == c.height);
        CHECK(hashOf(ours) == c.hash);
    }
}

TEST_CASE("a damaged bitmap raises an Error")
{
    const std::string good = asset("menu_alien.bmp");
    REQUIRE_FALSE(good.empty());
    std::string eightBit = good;
    eightBit[28] = 8;
    struct Case {
        const char *name;
        std::string data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a bitmap", "\xFF\xD8 this is no picture"},
        {"header only", good.substr(0, 54)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not 24-bit", eightBit},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK_THROWS_AS(platform::decodeBmp(c.data), platform::Error);
    }
}

TEST_CASE("the JPEGs are baseline")
{
    for (const char *name :
         {"game_attacker.jpg", "game_defender.jpg", "game_planet.jpg", "menu_frame.jpg", "tutorial_frame.jpg",
          "tutorial_keyboard.jpg", "tutorial_fingers.jpg", "tutorial_hand.jpg"}) {
        INFO(name);
        const std::string data = asset(name);
        CHECK(data.starts_with("\xFF\xD8"));
        CHECK(contains(data, "\xFF\xC0")); // baseline frame marker
        CHECK_FALSE(contains(data, "\xFF\xC2"));
    }
}

TEST_CASE("a damaged JPEG raises an Error")
{
    const std::string good = asset("game_planet.jpg");
    REQUIRE_FALSE(good.empty());
    std::string garbled = good;
    std::fill_n(garbled.begin() + std::ptrdiff_t(garbled.size() / 3), 64, char(0xFF));
    struct Case {
        const char *name;
        std::string data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a jpeg", "BM this is no picture"},
        {"header only", good.substr(0, 20)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbled", garbled},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK_THROWS_AS(platform::decodeJpeg(c.data), platform::Error);
    }
}

// Found by fuzzing: a progressive image is read whole on starting, so a tiny file
// that claims a huge size kept the decoder busy for seconds before failing.
TEST_CASE("an oversized JPEG is refused from its header")
{
    struct Case {
        const char *name;
        std::string data;
        int side;
    };
    const Case cases[] = {
        {"baseline, one past the limit", asset("game_planet.jpg"), 16385},
        {"progressive, tiny file", sourceFile("fuzz/regressions/jpeg/progressive-65000x65000.jpg"), 65000},
    };
    for (Case c : cases) {
        INFO(c.name);
        const size_t baseline = c.data.find("\xFF\xC0");
        const size_t progressive = c.data.find("\xFF\xC2");
        const size_t frame = baseline != std::string::npos ? baseline : progressive;
        REQUIRE(frame != std::string::npos);
        REQUIRE(frame > 0);
        for (const size_t at : {frame + 5, frame + 7}) { // height, then width
            c.data[at] = char(c.side >> 8);
            c.data[at + 1] = char(c.side);
        }
        try {
            platform::decodeJpeg(c.data);
            FAIL_CHECK("decoded");
        } catch (const platform::Error &error) {
            CHECK_MESSAGE(error.message().find("too large") != std::string::npos, error.what());
        }
    }
}

TEST_CASE("mutated JPEGs never end the process")
{
    const std::string good = asset("game_planet.jpg");
    REQUIRE_FALSE(good.empty());
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string data = good;
        const int flips = 1 + int(random() % 8);
        for (int f = 0; f < flips; ++f)
            data[random() % data.size()] = char(random());
        try {
            const platform::PixelImage image = platform::decodeJpeg(data);
            CHECK_FALSE(image.pixels.empty());
        } catch (const platform::Error &) {
        }
    }
}
