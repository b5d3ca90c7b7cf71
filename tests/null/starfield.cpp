// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The star field on the real game screen over the null backend, read from the drawing.

#include "nullfixture.h"

#include <doctest/doctest.h>

#include <algorithm>

namespace {

// A display of its own for one test, the usual one back afterwards.
class DisplaySize {
public:
    DisplaySize(int width, int height) { null::setDisplaySize(width, height); }
    ~DisplaySize() { null::setDisplaySize(1024, 768); }
    DisplaySize(const DisplaySize &) = delete;
    DisplaySize &operator=(const DisplaySize &) = delete;
};

} // namespace

TEST_CASE("each star's x comes from the screen's width and its y from its height, white and grey alike")
{
    setUpScreens();
    // Much wider than tall: an x drawn from the height, or a y from the width, shows.
    const DisplaySize wide(1600, 40);
    null::clearDrawCalls(*Form1);
    null::click(*Form2->SpeedButton1);
    REQUIRE(Form1->isVisible());
    int count[2] = {0, 0};
    int widest[2] = {0, 0};
    for (const null::DrawCall &call : null::drawCalls(*Form1)) {
        if (call.kind != null::DrawCall::Pixel)
            continue;
        const bool white = call.colour == platform::Colour{0xFF, 0xFF, 0xFF};
        CHECK((white || call.colour == platform::Colour{0x80, 0x80, 0x80}));
        INFO("star at " << call.to.x << "," << call.to.y);
        CHECK(call.to.x >= 0);
        CHECK(call.to.x < 1600);
        CHECK(call.to.y >= 0);
        CHECK(call.to.y < 40);
        ++count[white];
        widest[white] = std::max(widest[white], call.to.x);
    }
    CHECK(count[0] == 130);
    CHECK(count[1] == 130);
    // 130 draws from 1600 all below 800 would happen once in 2^130.
    CHECK(widest[0] >= 800);
    CHECK(widest[1] >= 800);
    null::click(*Form1->SpeedButton1);
}
