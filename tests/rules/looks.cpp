// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls' looks every backend draws: the descriptions, checked without a backend by
// laying their filled rectangles on a grid of letters.

#include "platform/core/looks.h"

#include <doctest/doctest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

using platform::Colour;
using platform::Look;
using platform::Point;
using platform::Rect;
using namespace platform::looks;

using Rows = std::vector<std::string>;

namespace {

const Colour yellow{0xFF, 0xFF, 0x00};
const Colour black{0x00, 0x00, 0x00};
const Look menuLook{{"Times New Roman", 13, false}, yellow, black};

// One letter per colour: s shadow, h highlight, d dark shadow, l light, x the text colour,
// '.' the background, '?' anything else.
char letterOf(Colour colour)
{
    static const std::map<std::tuple<int, int, int>, char> letters{
        {{0x80, 0x80, 0x80}, 's'}, {{0xFF, 0xFF, 0xFF}, 'h'}, {{0x40, 0x40, 0x40}, 'd'},
        {{0xD4, 0xD0, 0xC8}, 'l'}, {{0xFF, 0xFF, 0x00}, 'x'}, {{0x00, 0x00, 0x00}, '.'}};
    const auto at = letters.find({colour.r, colour.g, colour.b});
    return at == letters.end() ? '?' : at->second;
}

// The drawing's fills laid on a grid of width × height letters, ' ' where nothing fell; a
// fill reaching outside the grid fails the test.
Rows grid(const Drawing &drawing, int width, int height)
{
    Rows rows(size_t(height), std::string(size_t(width), ' '));
    for (const Step &step : drawing) {
        if (step.kind != Step::Kind::Fill)
            continue;
        if (step.area.left < 0 || step.area.top < 0 || step.area.right() > width || step.area.bottom() > height) {
            FAIL_CHECK("fill outside: " << step.area.left << " " << step.area.top << " " << step.area.width << " "
                                        << step.area.height);
            return {};
        }
        for (int y = step.area.top; y < step.area.bottom(); ++y)
            for (int x = step.area.left; x < step.area.right(); ++x)
                rows[size_t(y)][size_t(x)] = letterOf(step.colour);
    }
    return rows;
}

Rows cut(const Rows &rows, int left, int top, int width, int height)
{
    Rows part;
    for (int y = top; y < top + height; ++y)
        part.push_back(rows[size_t(y)].substr(size_t(left), size_t(width)));
    return part;
}

bool anyX(const Rows &rows)
{
    for (const std::string &row : rows)
        if (row.find('x') != std::string::npos)
            return true;
    return false;
}

// Every character 7 pixels wide, 13 high.
Size fixedWidth(const std::string &text)
{
    int characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {7 * characters, 13};
}

std::vector<Step> texts(const Drawing &drawing)
{
    std::vector<Step> found;
    for (const Step &step : drawing)
        if (step.kind == Step::Kind::Text)
            found.push_back(step);
    return found;
}

} // namespace

// The classic 13-pixel box: a sunken 2-pixel edge, the field inside, the 7×7 tick.
TEST_CASE("the check box is the classic box with a tick")
{
    const ChoiceState checked{true, false, false, true};
    const Rows box = cut(grid(checkBox({145, 17}, menuLook, "Музыка", checked, fixedWidth), 145, 17), 0, 2, 13, 13);
    const Rows expected{
        "ssssssssssssh", //
        "sddddddddddlh", //
        "sd.........lh", //
        "sd.......x.lh", //
        "sd......xx.lh", //
        "sd.x...xxx.lh", //
        "sd.xx.xxx..lh", //
        "sd.xxxxx...lh", //
        "sd..xxx....lh", //
        "sd...x.....lh", //
        "sd.........lh", //
        "slllllllllllh", //
        "hhhhhhhhhhhhh", //
    };
    CHECK(box == expected);
}

TEST_CASE("the check box's states")
{
    const auto field = [](ChoiceState state) {
        return grid(checkBox({145, 17}, menuLook, "", state, fixedWidth), 145, 17);
    };
    // Unchecked: no mark; pressed: the field is a blend, not the background; disabled:
    // the mark in grey.
    CHECK_FALSE(anyX(cut(field({false, false, false, true}), 0, 2, 13, 13)));
    CHECK(field({false, true, false, true})[8][5] == '?');
    CHECK(field({true, false, false, false})[9][5] == 's');
    CHECK_FALSE(anyX(cut(field({true, false, false, false}), 0, 2, 13, 13)));
}

// The classic round button: a 12×12 ring, grey and dark grey on the upper left, white
// and light grey on the lower right, the 4×4 dot in the text colour.
TEST_CASE("the radio button is the classic round button")
{
    const ChoiceState checked{true, false, false, true};
    const Rows button = cut(grid(radioButton({57, 17}, menuLook, "Легко", checked, fixedWidth), 57, 17), 0, 2, 12, 12);
    const Rows expected{
        "....ssss....", //
        "..ssddddss..", //
        ".sdd....dlh.", //
        ".sd......lh.", //
        "sd...xx...lh", //
        "sd..xxxx..lh", //
        "sd..xxxx..lh", //
        "sd...xx...lh", //
        ".sd......lh.", //
        ".sll....llh.", //
        "..hhllllhh..", //
        "....hhhh....", //
    };
    CHECK(button == expected);
}

// The caption sits 4 pixels right of the box, centred in height; the dotted focus frame
// goes round it only while focused and never leaves the control.
TEST_CASE("the caption and the focus frame")
{
    for (const bool round : {false, true}) {
        for (const bool focused : {false, true}) {
            CAPTURE(round);
            CAPTURE(focused);
            const ChoiceState state{false, false, focused, true};
            const Drawing drawing = round ? radioButton({57, 17}, menuLook, "Легко", state, fixedWidth)
                                          : checkBox({57, 17}, menuLook, "Легко", state, fixedWidth);
            const std::vector<Step> caption = texts(drawing);
            REQUIRE(caption.size() == 1);
            CHECK(caption[0].area == Rect{17, 2, 40, 13});
            CHECK(caption[0].colour == yellow);
            const Rows rows = grid(drawing, 57, 17);
            REQUIRE_FALSE(rows.empty());
            const std::string frameRow = rows[1].substr(16);
            CHECK((frameRow.find('x') != std::string::npos) == focused);
            if (focused) // every other pixel, from the frame's corner
                CHECK(frameRow.substr(0, 6) == "x.x.x.");
        }
    }
}

// The etched frame runs at the caption's half height, white one pixel right and below the
// grey; the caption breaks it 8 pixels from the left.
TEST_CASE("the group box's frame and caption")
{
    const Drawing drawing = groupBox({129, 65}, menuLook, " Ваш уровень ", fixedWidth);
    const Rows rows = grid(drawing, 129, 65);
    REQUIRE(rows.size() == 65);
    CHECK(rows[6].substr(0, 10) == "ssssssss..");
    CHECK(rows[6].substr(129 - 3) == "ss.");
    CHECK(rows[7].substr(0, 3) == "shh");
    CHECK(rows[63].substr(0, 3) == "sss");
    CHECK(rows[64].substr(0, 3) == ".hh");
    CHECK(rows[5].substr(0, 3) == "...");
    const std::vector<Step> caption = texts(drawing);
    REQUIRE(caption.size() == 1);
    CHECK(caption[0].area == Rect{8, 0, 7 * 13, 13});

    // No caption: the frame stays where a caption would put it, unbroken.
    const Drawing empty = groupBox({129, 65}, menuLook, "", fixedWidth);
    CHECK(texts(empty).empty());
    CHECK(grid(empty, 129, 65)[6].substr(0, 128) == std::string(128, 's'));
}

TEST_CASE("the sunken edge")
{
    const Rows expected{
        "sssssh", //
        "sdddlh", //
        "sd  lh", //
        "sllllh", //
        "hhhhhh", //
    };
    CHECK(grid(platform::looks::sunkenEdge({6, 5}), 6, 5) == expected);
}

TEST_CASE("the count field's parts")
{
    struct Case {
        const char *name;
        int width;
        int height;
        Rect editor;
        Rect up;
        Rect down;
    };
    const Case cases[] = {
        {"the menu's field", 41, 22, Rect{1, 1, 25, 20}, Rect{27, 1, 13, 9}, Rect{27, 11, 13, 10}},
        {"odd inner height", 41, 21, Rect{1, 1, 25, 19}, Rect{27, 1, 13, 9}, Rect{27, 11, 13, 9}},
        {"narrower than the arrows", 10, 22, Rect{1, 1, 0, 20}, Rect{1, 1, 8, 9}, Rect{1, 11, 8, 10}},
        {"no room", 1, 1, Rect{1, 1, 0, 0}, Rect{1, 1, 0, 0}, Rect{1, 2, 0, 0}},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        const SpinParts parts = spinParts({c.width, c.height});
        CHECK(parts.editor == c.editor);
        CHECK(parts.up == c.up);
        CHECK(parts.down == c.down);
    }
}

// Lines around the parts, solid triangles pointing up and down, the pressed arrow's face darker.
TEST_CASE("the count field's arrows")
{
    const Colour white{0xFF, 0xFF, 0xFF};
    const Look look{{}, black, white};
    const Rows rows = grid(spinField({41, 22}, look, -1), 41, 22);
    REQUIRE(rows.size() == 22);
    CHECK(cut(rows, 30, 3, 7, 4) == Rows{"???.???", "??...??", "?.....?", "......."});
    CHECK(cut(rows, 30, 14, 7, 4) == Rows{".......", "?.....?", "??...??", "???.???"});
    CHECK(rows[0] == std::string(41, '?'));
    CHECK(rows[10].substr(27) == std::string(14, '?'));
    CHECK(rows[5].substr(1, 25) == std::string(25, 'h'));
    // The colour last painted at a pixel.
    const auto at = [&](int downArrow, int x, int y) {
        const Drawing drawing = spinField({41, 22}, look, downArrow);
        for (auto it = drawing.rbegin(); it != drawing.rend(); ++it)
            if (it->area.contains({x, y}))
                return it->colour;
        return Colour{};
    };
    CHECK(at(0, 28, 18) == at(+1, 28, 18));
    CHECK(at(0, 28, 18) != at(-1, 28, 18));
    CHECK(at(0, 28, 2) != at(+1, 28, 2));
}

TEST_CASE("the picture button's frame")
{
    CHECK(platform::looks::pictureButtonFrame({196, 24}, false, false).empty());
    CHECK(platform::looks::pictureButtonFrame({196, 24}, false, true).empty());
    CHECK(grid(platform::looks::pictureButtonFrame({4, 3}, true, false), 4, 3) == Rows{"hhhs", "h  s", "ssss"});
    CHECK(grid(platform::looks::pictureButtonFrame({4, 3}, true, true), 4, 3) == Rows{"sssh", "s  h", "hhhh"});
    CHECK(pictureButtonFace({196, 24}, {190, 20}, true, false) == Point{3, 2});
    CHECK(pictureButtonFace({196, 24}, {190, 20}, true, true) == Point{4, 3});
    CHECK(pictureButtonFace({196, 24}, {190, 20}, false, true) == Point{3, 2});
}

// 18 on, 6 off, counted in pixels stepped along the longer axis; the last piece cut short.
TEST_CASE("the dash pattern")
{
    struct Case {
        const char *name;
        Point from;
        Point to;
        std::string pieces;
    };
    const Case cases[] = {
        {"horizontal", {0, 0}, {50, 0}, "+0-18 -18-24 +24-42 -42-48 +48-50"},
        {"steep, by its height", {10, 10}, {40, 50}, "+0-18 -18-24 +24-40"},
        {"leftwards, by its width", {100, 5}, {80, 0}, "+0-18 -18-20"},
        {"ends in a gap", {0, 0}, {0, 20}, "+0-18 -18-20"},
        {"exactly one dash", {0, 0}, {18, 3}, "+0-18"},
        {"a point", {7, 7}, {7, 7}, ""},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        std::string found;
        for (const DashPiece &piece : dashPieces(c.from, c.to)) {
            if (!found.empty())
                found += ' ';
            found += (piece.on ? "+" : "-") + std::to_string(piece.from) + "-" + std::to_string(piece.to);
        }
        CHECK(found == c.pieces);
    }
}

TEST_CASE("points along a line")
{
    CHECK(pointAlong({10, 10}, {40, 50}, 0) == Point{10, 10});
    CHECK(pointAlong({10, 10}, {40, 50}, 40) == Point{40, 50});
    CHECK(pointAlong({10, 10}, {40, 50}, 18) == Point{24, 28}); // 13.5 rounds away from zero
    CHECK(pointAlong({100, 5}, {80, 0}, 18) == Point{82, 0}); // -4.5 too
    CHECK(pointAlong({7, 7}, {7, 7}, 0) == Point{7, 7});
}

// A move repaints the old and the new place, a show or hide the one place, and a hidden
// control nothing until it shows.
TEST_CASE("a graphic control's repaints")
{
    using Rects = std::vector<Rect>;
    const Rect first{10, 10, 20, 20}, second{50, 10, 20, 20};
    GraphicArea area(first);
    CHECK(area.moveTo(first) == Rects{});
    CHECK(area.moveTo(second) == Rects{first, second});
    CHECK(area.changed() == Rects{second});
    CHECK(area.setVisible(false) == Rects{second});
    CHECK(area.setVisible(false) == Rects{});
    CHECK(area.moveTo(first) == Rects{});
    CHECK(area.changed() == Rects{});
    CHECK(area.bounds() == first);
    CHECK(area.setVisible(true) == Rects{first});
}

TEST_CASE("a memo's lines wrap at spaces, the spaces at a break hanging off the end")
{
    // One pixel a character.
    const MeasureText measure = [](const std::string &text) { return Size{int(text.size()), 12}; };
    const struct {
        std::vector<std::string> lines;
        int width;
        std::vector<std::string> shown;
    } cases[] = {
        {{"aaa bbb "}, 7, {"aaa bbb "}}, // the space at the end makes no empty line
        {{"aaa bbb  ", "ccc"}, 7, {"aaa bbb  ", "ccc"}}, // nor do two
        {{"aaa bbb ccc"}, 7, {"aaa bbb", "ccc"}}, // the last word that fits ends the line
        {{"aaa bbb ccc "}, 8, {"aaa bbb", "ccc "}}, // a break drops the spaces at it
        {{"aaaaaaaaaa bb cc"}, 5, {"aaaaaaaaaa", "bb cc"}}, // a word too wide stands alone
        {{"aaaaaaaaaa"}, 5, {"aaaaaaaaaa"}}, // and is never cut
        {{"  a - b;", ""}, 20, {"  a - b;", ""}}, // indents and empty lines kept
        {{"  aaa bbb"}, 6, {"  aaa", "bbb"}}, // an indent belongs to its first word
    };
    for (const auto &c : cases) {
        const std::string name = c.lines.front() + " at " + std::to_string(c.width);
        INFO(name);
        CHECK(wrappedLines(c.lines, c.width, measure) == c.shown);
    }
}
