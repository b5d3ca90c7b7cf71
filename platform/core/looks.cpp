// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/looks.h"

#include "platform/core/spinmodel.h"
#include "platform/spinfield.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace platform::looks {

namespace {

// Describes controls as lists of fill and text steps, and works out the geometry that goes with
// them. A painter appends its steps back to front, so a later step covers an earlier one:
// background, then edges, then marks and caption. Shapes are reduced to rectangles that pass
// through fill, which drops empty ones, so callers need not check for tiny sizes. Text extents
// come from the caller's MeasureText. The rest wraps text, cuts lines into dashes and, in
// GraphicArea, tracks which rectangles a change affects.
void fill(Drawing &drawing, Rect area, Colour colour)
{
    if (area.width > 0 && area.height > 0)
        drawing.push_back({Step::Kind::Fill, area, colour, {}});
}

void text(Drawing &drawing, Rect area, Colour colour, const std::string &content)
{
    if (!content.empty() && area.width > 0 && area.height > 0)
        drawing.push_back({Step::Kind::Text, area, colour, content});
}

// A horizontal run of count pixels from (x, y).
void run(Drawing &drawing, int x, int y, int count, Colour colour) { fill(drawing, Rect{x, y, count, 1}, colour); }

// 0 percent gives from and 100 gives to. The sum is done in int, so a falling channel works: 200
// towards 100 at 30 percent is 200 - 30 = 170.
Colour mix(Colour from, Colour to, int percent)
{
    auto part = [&](int a, int b) { return uint8_t(a + (b - a) * percent / 100); };
    return {part(from.r, to.r), part(from.g, to.g), part(from.b, to.b)};
}

// Areas that are apart or merely touch give an empty Rect, which the drawing helpers then skip.
Rect intersected(Rect a, Rect b)
{
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}

// A ring of 1-pixel lines inside area: topLeft above and left, bottomRight below and right
// (the bottom-left and top-right corners are bottomRight's).
void ring(Drawing &drawing, Rect area, Colour topLeft, Colour bottomRight)
{
    fill(drawing, Rect{area.left, area.top, area.width - 1, 1}, topLeft);
    fill(drawing, Rect{area.left, area.top, 1, area.height - 1}, topLeft);
    fill(drawing, Rect{area.left, area.bottom() - 1, area.width, 1}, bottomRight);
    fill(drawing, Rect{area.right() - 1, area.top, 1, area.height}, bottomRight);
}

// An outline of 1-pixel lines just inside area.
void outline(Drawing &drawing, Rect area, Colour colour) { ring(drawing, area, colour, colour); }

// A dotted frame, every other pixel, in colour.
void dottedFrame(Drawing &drawing, Rect area, Colour colour)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    for (int x = area.left; x < area.right(); x += 2) {
        run(drawing, x, area.top, 1, colour);
        run(drawing, x, area.bottom() - 1, 1, colour);
    }
    // Starts two below the top because the horizontal pass has already painted the corner, and
    // stops short of the bottom row for the same reason.
    for (int y = area.top + 2; y < area.bottom() - 1; y += 2) {
        run(drawing, area.left, y, 1, colour);
        run(drawing, area.right() - 1, y, 1, colour);
    }
}

// The caption of a check box or radio button, centred in height, and its focus frame.
void choiceCaption(Drawing &drawing, Size size, const Look &look, const std::string &caption, ChoiceState state,
                   const MeasureText &measure)
{
    // An empty caption is not measured; its zero extent still leaves a small focus frame.
    const Size extent = caption.empty() ? Size{} : measure(caption);
    const Rect textArea{captionLeft, (size.height - extent.height) / 2, size.width - captionLeft, extent.height};
    text(drawing, textArea, look.text, caption);
    if (state.focused) {
        // The frame lies one pixel outside the caption on the left, top and bottom and two on the
        // right. It is clipped to the control before being dotted, so a caption that is too wide
        // still gets a closed frame.
        const Rect around{captionLeft - 1, textArea.top - 1, extent.width + 3, extent.height + 2};
        dottedFrame(drawing, intersected(around, Rect{0, 0, size.width, size.height}), look.text);
    }
}

Colour choiceField(const Look &look, ChoiceState state)
{
    // With black text on white, a pressed field is 255 - 76 = 179 in each channel.
    return state.pressed ? mix(look.background, look.text, 30) : look.background;
}

Colour choiceMark(const Look &look, ChoiceState state) { return state.enabled ? look.text : shadow; }

// The radio button's rings and inside, row by row: the first and last column of each run.
struct RowSpan {
    // Both columns are inclusive, so a run is last - first + 1 pixels wide: {4, 7} covers four.
    int first;
    int last;
};
constexpr RowSpan radioInside[] = {{4, 7}, {3, 8}, {2, 9}, {2, 9}, {2, 9}, {2, 9}, {3, 8}, {4, 7}}; // rows 2..9
constexpr RowSpan radioDot[] = {{5, 6}, {4, 7}, {4, 7}, {5, 6}}; // rows 4..7

// The two rings as pixels of a 12×12 circle: the outer one's row runs, then the inner one's.
// A pixel above the falling diagonal (x + y < 11) is on the shadowed side.
struct RingRow {
    // y counts from the circle's top. A row that meets the ring on both sides has two entries.
    int y;
    int first;
    int last;
};
constexpr RingRow outerRing[]
    = {{0, 4, 7},   {1, 2, 3}, {1, 8, 9},   {2, 1, 1},  {2, 10, 10}, {3, 1, 1}, {3, 10, 10}, {4, 0, 0},
       {4, 11, 11}, {5, 0, 0}, {5, 11, 11}, {6, 0, 0},  {6, 11, 11}, {7, 0, 0}, {7, 11, 11}, {8, 1, 1},
       {8, 10, 10}, {9, 1, 1}, {9, 10, 10}, {10, 2, 3}, {10, 8, 9},  {11, 4, 7}};
constexpr RingRow innerRing[]
    = {{1, 4, 7}, {2, 2, 3},   {2, 8, 9}, {3, 2, 2},   {3, 9, 9}, {4, 1, 1}, {4, 10, 10}, {5, 1, 1}, {5, 10, 10},
       {6, 1, 1}, {6, 10, 10}, {7, 1, 1}, {7, 10, 10}, {8, 2, 2}, {8, 9, 9}, {9, 2, 3},   {9, 8, 9}, {10, 4, 7}};

void ringPixels(Drawing &drawing, int top, const RingRow *rows, std::size_t count, Colour topLeft, Colour bottomRight)
{
    for (std::size_t i = 0; i < count; ++i) {
        // The colour is chosen per pixel because a run can cross the diagonal: in the inner ring's
        // {2, 8, 9}, column 8 sums to 10 and is shadowed, while column 9 sums to 11 and is lit.
        for (int x = rows[i].first; x <= rows[i].last; ++x)
            run(drawing, x, top + rows[i].y, 1, x + rows[i].y < radioSide - 1 ? topLeft : bottomRight);
    }
}

} // namespace

Drawing checkBox(Size size, const Look &look, const std::string &caption, ChoiceState state, const MeasureText &measure)
{
    Drawing drawing;
    fill(drawing, Rect{0, 0, size.width, size.height}, look.background);
    const int top = (size.height - checkSide) / 2;
    const Rect box{0, top, checkSide, checkSide};
    const Drawing edge = sunkenEdge({checkSide, checkSide});
    // sunkenEdge draws at the origin, so its steps are copied and moved down to the centred box.
    for (Step step : edge) {
        step.area.top += top;
        drawing.push_back(step);
    }
    // The edge is two pixels thick on each side, which leaves checkSide - 4 for the field.
    fill(drawing, Rect{2, top + 2, checkSide - 4, checkSide - 4}, choiceField(look, state));
    if (state.checked) {
        // The tick is seven one-pixel columns, three pixels tall, whose differing tops give it its
        // bend.
        for (int column = 0; column < 7; ++column)
            fill(drawing, Rect{3 + column, box.top + 3 + tickColumnTops[column], 1, 3}, choiceMark(look, state));
    }
    choiceCaption(drawing, size, look, caption, state, measure);
    return drawing;
}

Drawing radioButton(Size size, const Look &look, const std::string &caption, ChoiceState state,
                    const MeasureText &measure)
{
    Drawing drawing;
    fill(drawing, Rect{0, 0, size.width, size.height}, look.background);
    const int top = (size.height - radioSide) / 2;
    ringPixels(drawing, top, outerRing, std::size(outerRing), shadow, highlight);
    ringPixels(drawing, top, innerRing, std::size(innerRing), darkShadow, light);
    const Colour inside = choiceField(look, state);
    // The inside starts at row 2, below the two rings, and must be filled before the dot, which
    // lies within it.
    for (int row = 0; row < 8; ++row)
        run(drawing, radioInside[row].first, top + 2 + row, radioInside[row].last - radioInside[row].first + 1, inside);
    if (state.checked) {
        for (int row = 0; row < 4; ++row)
            run(drawing, radioDot[row].first, top + 4 + row, radioDot[row].last - radioDot[row].first + 1,
                choiceMark(look, state));
    }
    choiceCaption(drawing, size, look, caption, state, measure);
    return drawing;
}

// Breaks each given line at spaces so that its pieces fit width; the given breaks are kept. If
// five characters fit, "aa bb cc" can be cut at 2 or 5, takes the later, and gives "aa bb" and
// "cc".
std::vector<std::string> wrappedLines(const std::vector<std::string> &lines, int width, const MeasureText &measure)
{
    // A text without the spaces at its end, which may hang past the edge.
    auto trimmed = [](const std::string &text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
    // Text of spaces alone trims to an empty string, because npos + 1 wraps to 0.
    auto fits = [&](const std::string &text) { return measure(trimmed(text)).width <= width; };
    std::vector<std::string> out;
    for (const std::string &line : lines) {
        std::string rest = line;
        bool broken = false;
        while (!fits(rest)) {
            // The last space before which the words fit, else the first one after a word too
            // wide for any line; spaces before the first word are part of it.
            size_t cut = std::string::npos, first = std::string::npos;
            for (size_t at = rest.find(' '); at != std::string::npos; at = rest.find(' ', at + 1)) {
                const std::string before = rest.substr(0, at);
                // A cut before the first word would put out an empty line and leave that word no
                // narrower.
                if (trimmed(before).empty())
                    continue;
                // Recorded before the width test, so that a word too wide for the line still has a
                // place to break after it.
                if (first == std::string::npos)
                    first = at;
                if (!fits(before))
                    break;
                cut = at;
            }
            if (cut == std::string::npos)
                cut = first;
            // No usable space is left, so the text stays whole and overhangs; without this exit
            // the loop would not end.
            if (cut == std::string::npos)
                break;
            out.push_back(trimmed(rest.substr(0, cut)));
            broken = true;
            // The spaces at the break are swallowed, so the next piece starts with a word.
            const size_t next = rest.find_first_not_of(' ', cut);
            rest = next == std::string::npos ? std::string() : rest.substr(next);
        }
        // A line that was empty from the start still yields a line, but a remainder that a break
        // left empty, as with trailing spaces, adds none.
        if (!rest.empty() || !broken)
            out.push_back(rest);
    }
    return out;
}

Drawing groupBox(Size size, const Look &look, const std::string &caption, const MeasureText &measure)
{
    Drawing drawing;
    fill(drawing, Rect{0, 0, size.width, size.height}, look.background);
    // The caption's height places the frame even when the caption is empty.
    const Size extent = measure(caption.empty() ? std::string("0") : caption);
    // Half the caption's height puts the frame's top line behind the middle of the text.
    const int top = extent.height / 2;
    // Two outlines one pixel apart make an etched groove. The shadow one comes second so that it
    // wins where they cross.
    outline(drawing, Rect{1, top + 1, size.width - 1, size.height - top - 1}, highlight);
    outline(drawing, Rect{0, top, size.width - 1, size.height - top - 1}, shadow);
    if (!caption.empty()) {
        const Rect area{groupCaptionLeft, 0, extent.width, extent.height};
        // Wipes the stretch of frame behind the caption, so it has to follow the outlines and
        // precede the text.
        fill(drawing, area, look.background);
        text(drawing, area, look.text, caption);
    }
    return drawing;
}

Drawing sunkenEdge(Size size)
{
    Drawing drawing;
    ring(drawing, Rect{0, 0, size.width, size.height}, shadow, highlight);
    // The second ring is inset by one pixel, which makes the edge two pixels thick.
    ring(drawing, Rect{1, 1, size.width - 2, size.height - 2}, darkShadow, light);
    return drawing;
}

// Leaves a one-pixel border around the field and one-pixel gaps between the editor and the arrows
// and between the two arrows. At height 22 the inner height is 20: the upper arrow gets 19 / 2 =
// 9, the gap 1 and the lower arrow the other 10. The max calls keep sizes from going negative in a
// tiny field.
SpinParts spinParts(Size size)
{
    const Rect inner{1, 1, std::max(0, size.width - 2), std::max(0, size.height - 2)};
    const int arrowLeft = std::max(inner.left, inner.right() - SpinField::arrowWidth);
    const int upHeight = std::max(0, (inner.height - 1) / 2);
    return SpinParts{
        Rect{inner.left, inner.top, std::max(0, arrowLeft - 1 - inner.left), inner.height},
        Rect{arrowLeft, inner.top, inner.right() - arrowLeft, upHeight},
        Rect{arrowLeft, inner.top + upHeight + 1, inner.right() - arrowLeft, std::max(0, inner.height - upHeight - 1)},
    };
}

Drawing spinField(Size size, const Look &look, int downArrow)
{
    Drawing drawing;
    const SpinParts parts = spinParts(size);
    // The whole field is filled with the line colour first; what the parts leave uncovered becomes
    // the border and the dividers.
    fill(drawing, Rect{0, 0, size.width, size.height}, spin::lineColour(look.background));
    fill(drawing, parts.editor, look.background);
    // downArrow is compared with the step, so +1 shows the upper arrow pressed, -1 the lower, and
    // another value neither.
    for (const int step : {+1, -1}) {
        const Rect area = step > 0 ? parts.up : parts.down;
        fill(drawing, area, spin::faceColour(look.background, downArrow == step));
        // The triangle's height is limited by both sides of its button: 17 by 10 allows min(6, 4)
        // = 4 rows. It stays between 1 and 6.
        const int rows = std::clamp(std::min((area.width - 5) / 2, (area.height + 1) / 2 - 1), 1, 6);
        const int centre = area.left + (area.width - 1) / 2;
        const int top = area.top + (area.height - rows) / 2;
        for (int row = 0; row < rows; ++row) {
            // The upper arrow widens downwards, with runs of 1, 3, 5 and 7 pixels for four rows;
            // the lower one takes the same runs in reverse.
            const int half = step > 0 ? row : rows - 1 - row;
            run(drawing, centre - half, top + row, 2 * half + 1, look.text);
        }
    }
    return drawing;
}

Drawing pictureButtonFrame(Size size, bool over, bool down)
{
    Drawing drawing;
    // Without the pointer over it the button has no frame, even when down is set; pressing swaps
    // the two colours.
    if (over)
        ring(drawing, Rect{0, 0, size.width, size.height}, down ? shadow : highlight, down ? highlight : shadow);
    return drawing;
}

Point pictureButtonFace(Size button, Size face, bool over, bool down)
{
    // The face moves by one pixel right and down under the same condition that shows the frame
    // sunken.
    const int shift = over && down ? 1 : 0;
    return {(button.width - face.width) / 2 + shift, (button.height - face.height) / 2 + shift};
}

// The longer axis sets the count, so (0, 0) to (3, 10) takes 10 steps and no step moves more than
// about a pixel on either axis.
int lineSteps(Point from, Point to) { return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)); }

std::vector<DashPiece> dashPieces(Point from, Point to)
{
    std::vector<DashPiece> pieces;
    const int length = lineSteps(from, to);
    bool on = true;
    // Pieces cover half-open ranges of steps, starting with a dash and alternating with gaps. The
    // last is cut at length, and a line of no length gives no pieces.
    for (int at = 0; at < length; on = !on) {
        const int until = std::min(length, at + (on ? dashOn : dashOff));
        pieces.push_back({at, until, on});
        at = until;
    }
    return pieces;
}

Point pointAlong(Point from, Point to, int step)
{
    const int length = lineSteps(from, to);
    // Both ends coincide, and the division below would be by zero.
    if (length == 0)
        return from;
    // Rounds to the nearest pixel, halves away from zero: step 5 of (0, 0) to (10, 3) is (5, 2),
    // since 1.5 becomes 2.
    const auto along = [&](int a, int b) { return a + int(std::lround(double(b - a) * step / length)); };
    return {along(from.x, to.x), along(from.y, to.y)};
}

std::vector<Rect> GraphicArea::moveTo(const Rect &bounds)
{
    if (bounds == m_bounds)
        return {};
    // The new bounds are stored even while hidden, so a later setVisible reports the current
    // place. When visible, both the old and the new rectangle are returned, since the move
    // uncovers one and covers the other.
    const Rect old = std::exchange(m_bounds, bounds);
    if (!m_visible)
        return {};
    return {old, m_bounds};
}

std::vector<Rect> GraphicArea::setVisible(bool visible)
{
    if (visible == m_visible)
        return {};
    m_visible = visible;
    // Returned on hiding as well as on showing, because both change what is seen there.
    return {m_bounds};
}

std::vector<Rect> GraphicArea::changed() const
{
    // A change while hidden affects nothing on screen; setVisible reports the area once it is
    // shown.
    if (!m_visible)
        return {};
    return {m_bounds};
}

} // namespace platform::looks
