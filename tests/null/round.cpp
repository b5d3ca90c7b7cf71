// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The typing round on the real game screen over the null backend: keys typed as the round
// waits, the time it takes read off the fake clock, the laser read from the drawing.

#include "nullfixture.h"

#include "platform/core/looks.h"
#include "platform/label.h"
#include "platform/picturebutton.h"

#include <doctest/doctest.h>

namespace {

// The player types the shown letter, in lower case, as soon as the input box is empty.
Ticker typist()
{
    // The empty-box test keeps a letter from being typed again while the last one is still there.
    // Ticker cannot be copied, but returning it unnamed builds it directly in the caller's
    // variable, so its timer is stopped once.
    return Ticker(3, [] {
        if (!shownLetter().empty() && Form1->Edit1->text().empty())
            null::typeText(lowerCase(shownLetter()));
    });
}

} // namespace

TEST_CASE("a letter typed in lower case hits, and the round ends with the count shown")
{
    setUpScreens();
    chooseSettings(true, true, "1");
    Form1->Edit2->clear();
    {
        const Ticker player = typist();
        playRound();
    }
    // The key was typed in lower case, yet the box must hold the shown capital.
    CHECK(Form1->Edit1->text() == shownLetter());
    CHECK_FALSE(Form1->Shape1->isVisible());
    CHECK(Form1->Label1->text() == "1");
    CHECK(Form1->SpeedButton2->isVisible());
}

TEST_CASE("a wrong letter is cleared at the next step and the right one still hits")
{
    setUpScreens();
    chooseSettings(false, false, "1");
    bool wrongTyped = false;
    bool wrongCleared = false;
    {
        // One stage per tick at most: type a wrong letter, wait until the box is seen empty, then
        // type the right one.
        const Ticker player(4, [&] {
            const std::string letter = shownLetter();
            if (letter.empty())
                return;
            if (!wrongTyped) {
                // Case does not count in a hit, so the wrong letter must differ by more than case:
                // "я" would hit a shown "Я", and "а" is typed then.
                null::typeText(letter == "Я" ? "а" : "я");
                wrongTyped = true;
            } else if (!wrongCleared) {
                wrongCleared = Form1->Edit1->text().empty();
            } else if (Form1->Edit1->text().empty()) {
                null::typeText(letter);
            }
        });
        playRound();
    }
    CHECK(wrongCleared);
    CHECK(Form1->Label1->text() == "1");
    CHECK_FALSE(isMissDisk());
}

TEST_CASE("a missed letter lasts 161 steps of the level's wait and leaves the black disk")
{
    struct Level {
        bool hard;
        int64_t stepMs;
    };
    for (const Level level : {Level{true, 10}, Level{false, 20}}) {
        CAPTURE(level.stepMs);
        setUpScreens();
        chooseSettings(level.hard, true, "5");
        const int64_t start = null::nowNanoseconds();
        playRound();
        CHECK(null::nowNanoseconds() - start == expected::ballSteps * level.stepMs * 1000000);
        CHECK(isMissDisk());
        CHECK(Form1->Label1->text() == "1");
        CHECK(Form1->SpeedButton2->isVisible());
    }
}

TEST_CASE("the ball steps along its path, with the Start button hidden while it flies")
{
    setUpScreens();
    chooseSettings(true, true, "1");
    std::vector<platform::Rect> seen;
    bool startShown = false;
    {
        const Ticker watcher(10, [&] {
            seen.push_back(Form1->Shape1->geometry());
            startShown = startShown || Form1->SpeedButton2->isVisible();
        });
        playRound();
    }
    REQUIRE(seen.size() >= 100);
    CHECK_FALSE(startShown);
    for (size_t i = 0; i < 100; ++i)
        CHECK(seen[i] == expected::ballAt(int(i)));
}

TEST_CASE("the laser is two dashed lines in its colour from the guns to the ball, then after 20 ms, also on the "
          "hard level, the same lines in black")
{
    setUpScreens();
    chooseSettings(true, true, "1");
    null::clearDrawCalls(*Form1);
    platform::Rect ball;
    // What the screen shows while the laser is on: its first point and one in its first gap.
    const platform::Point gun = expected::guns[0];
    const int into = expected::intoBall[0];
    const auto inFirstGap = [&] { return platform::looks::pointAlong(gun, {ball.left + into, ball.top + into}, 20); };
    std::vector<platform::Colour> shownDuringLaser;
    {
        const Ticker player(3, [&] {
            if (!shownLetter().empty() && Form1->Edit1->text().empty()) {
                ball = Form1->Shape1->geometry();
                null::typeText(shownLetter());
            }
            if (linesDrawn(*Form1).size() == 2 && shownDuringLaser.empty())
                shownDuringLaser = {shownPixel(*Form1, gun), shownPixel(*Form1, inFirstGap())};
        });
        playRound();
    }
    CHECK(shownDuringLaser == std::vector<platform::Colour>{expected::laser, expected::black});
    // Painted out over the ship's picture: black where it shone.
    CHECK(shownPixel(*Form1, gun) == expected::black);
    const std::vector<null::DrawCall> lines = linesDrawn(*Form1);
    REQUIRE(lines.size() == 4);
    // Typed during the ball's first step, the letter hits there.
    CHECK(ball == expected::ballAt(0));
    for (size_t i = 0; i < 4; ++i) {
        CAPTURE(i);
        const int into = expected::intoBall[i % 2];
        CHECK(lines[i].style == platform::PenStyle::Dash);
        CHECK(lines[i].width == 1);
        CHECK(lines[i].colour == (i < 2 ? expected::laser : expected::black));
        CHECK(lines[i].from == expected::guns[i % 2]);
        CHECK(lines[i].to == platform::Point{ball.left + into, ball.top + into});
    }
    // The hard level steps every 10 ms; the laser waits its own 20.
    CHECK(lines[1].atNanoseconds == lines[0].atNanoseconds);
    CHECK(lines[2].atNanoseconds - lines[1].atNanoseconds == 20 * 1000000);
}

TEST_CASE("a count that is no positive number starts no round")
{
    for (const char *count : {"0", "-3", "abc", ""}) {
        CAPTURE(count);
        setUpScreens();
        chooseSettings(true, true, count);
        // Set beforehand, because an earlier round may have left another count on the label.
        Form1->Label1->setText("0");
        const int64_t start = null::nowNanoseconds();
        playRound();
        // The clock moves only in waits, so an unchanged time means that the round never began to
        // wait.
        CHECK(null::nowNanoseconds() == start);
        CHECK(Form1->Label1->text() == "0");
        CHECK(Form1->SpeedButton2->isVisible());
    }
}

TEST_CASE("Exit on the menu during a round ends the program once the round has ended")
{
    setUpScreens();
    chooseSettings(true, true, "1");
    bool askedDuringRound = true;
    {
        const Ticker leaver(50, [&] {
            if (Form1->isVisible() && !Form2->isVisible()) {
                Form1->Image4Click();
                null::click(*Form2->SpeedButton2);
                askedDuringRound = null::exitRequested();
            }
        });
        playRound();
    }
    CHECK(askedDuringRound);
    CHECK(null::exitRequested());
    // The round ran on, unseen, to its own end.
    CHECK(Form1->Shape1->geometry() == expected::missDisk);
    CHECK(Form1->SpeedButton2->isVisible());
}

TEST_CASE("the input box shows the caret after its text while it has the focus; a read-only box shows none")
{
    // The input box at 304,544 with its 2-pixel edge: the text's line starts at 307,547 in
    // blocks 10 pixels wide (19 pixels high, bold); the read-only letter box, without an edge,
    // at 376,72 in blocks 14 wide.
    constexpr platform::Colour white{0xFF, 0xFF, 0xFF}, black{0, 0, 0};
    setUpScreens();
    null::click(*Form2->SpeedButton1);
    REQUIRE(Form1->Edit1->hasFocus());
    CHECK(shownPixel(*Form1, {307, 555}) == white);
    null::typeText("ф");
    CHECK(Form1->Edit1->text() == "Ф");
    CHECK(shownPixel(*Form1, {317, 555}) == white);
    CHECK(shownPixel(*Form1, {318, 555}) == black);
    Form1->Edit2->setText("Ж");
    Form1->Edit2->setFocus();
    REQUIRE(Form1->Edit2->hasFocus());
    CHECK(shownPixel(*Form1, {317, 555}) == black);
    CHECK(shownPixel(*Form1, {376 + 13, 85}) == white);
    CHECK(shownPixel(*Form1, {376 + 14, 85}) == black);
}
