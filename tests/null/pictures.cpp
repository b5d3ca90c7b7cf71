// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in picture table over the null backend's resources (the source tree's assets):
// decoded once, shared between threads, with their sizes from the headers.

#include "../rules/files.h"

#include "platform/core/pictures.h"
#include "platform/error.h"

#include <doctest/doctest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

platform::PixelImage decodeFresh(const std::string &name)
{
    const std::string data = asset(name);
    return name.ends_with(".jpg") ? platform::decodeJpeg(data) : platform::decodeBmp(data);
}

} // namespace

// First, while no picture is decoded: askers running ahead of the prefetch decode for
// themselves, and every name is decoded once and shared.
TEST_CASE("askers and the prefetch share one decode each")
{
    platform::prefetchBuiltInPictures();
    const std::vector<std::string> names = platform::builtInPictureNames();
    REQUIRE(names.size() == 15);
    constexpr size_t askers = 4;
    std::vector<std::vector<const platform::PixelImage *>> seen(
        askers, std::vector<const platform::PixelImage *>(names.size()));
    std::vector<std::thread> threads;
    for (size_t asker = 0; asker < askers; ++asker) {
        threads.emplace_back([&, asker] {
            // Each starts elsewhere in the list, the last from its end backwards.
            for (size_t i = 0; i < names.size(); ++i) {
                const size_t at = asker + 1 == askers ? names.size() - 1 - i : (i + asker * 4) % names.size();
                seen[asker][at] = &platform::builtInPicture(names[at]);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (size_t i = 0; i < names.size(); ++i) {
        CAPTURE(names[i]);
        for (size_t asker = 1; asker < askers; ++asker)
            CHECK(seen[asker][i] == seen[0][i]);
        CHECK(seen[0][i]->pixels == decodeFresh(names[i]).pixels);
    }
}

TEST_CASE("the built-in pictures have their sizes")
{
    struct Case {
        std::string name;
        int width;
        int height;
    };
    std::vector<Case> cases{
        {"game_attacker.jpg", 298, 220},     {"game_defender.jpg", 293, 188},    {"game_planet.jpg", 275, 259},
        {"menu_frame.jpg", 800, 600},        {"menu_alien.bmp", 192, 182},       {"tutorial_frame.jpg", 800, 600},
        {"tutorial_keyboard.jpg", 350, 248}, {"tutorial_fingers.jpg", 140, 140}, {"tutorial_hand.jpg", 140, 140},
    };
    for (const char *button : {"next", "tutorial", "exit", "back", "start", "ok"})
        cases.push_back({std::string("button_") + button + ".bmp", 196, 22});
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // The header gives the size the decoder finds.
        const auto header = platform::builtInPictureSize(c.name);
        REQUIRE(header);
        CHECK(header->first == c.width);
        CHECK(header->second == c.height);
        const platform::PixelImage &image = platform::builtInPicture(c.name);
        CHECK(image.width == c.width);
        CHECK(image.height == c.height);
        if (c.name.starts_with("button_"))
            CHECK(image.pixel(0, c.height - 1) == 0xFF000000u);
    }
    CHECK_FALSE(platform::builtInPictureSize("missing.jpg"));
}

TEST_CASE("the prefetched pictures are the decoded ones")
{
    platform::prefetchBuiltInPictures();
    CHECK(platform::builtInPicture("game_planet.jpg").pixels == decodeFresh("game_planet.jpg").pixels);
    CHECK(platform::builtInPicture("menu_alien.bmp").width == 192);
    CHECK(platform::builtInPicture("menu_alien.bmp").height == 182);
    // Asked again, a missing picture fails again rather than waiting on the first try.
    for (int attempt = 0; attempt < 2; ++attempt)
        CHECK_THROWS_AS(platform::builtInPicture("missing.jpg"), platform::Error);
}
