// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the controls look like, apart from the toolkit. Each control's appearance is a
// Drawing: a short list of filled rectangles and texts in 96-dpi pixels from the control's
// top-left, which a backend draws with its own primitives (scaled to device pixels) and
// nothing else. A backend measures text in the control's font; everything else is here.
//
// Where the toolkit still draws, it must look like this:
// - Text (captions, labels, the edit boxes' contents): the Look's face at its character
//   pixel height and weight, in the Look's text colour, single line unless a memo.
// - EditBox and the count field's editor: the native single-line edit, the Look's background
//   behind the text, the system's caret and selection colours; the edit box's 2-pixel
//   sunken edge is sunkenEdge() below, the count field's frame is spinField().
// - MemoBox: the native multi-line read-only edit, no border, no scroll bars, word wrap, the
//   Look's colours.
// - Picture: the picture's pixels, unfiltered; Shape: a filled circle, 1-pixel pen outline.
// - The error box: the system's message box.

#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::looks {

// The classic fixed greys of a three-dimensional edge; no theme colour shows through.
inline constexpr Colour shadow{0x80, 0x80, 0x80};
inline constexpr Colour highlight{0xFF, 0xFF, 0xFF};
inline constexpr Colour darkShadow{0x40, 0x40, 0x40};
inline constexpr Colour light{0xD4, 0xD0, 0xC8};

// One step of a drawing.
struct Step {
    enum class Kind {
        Fill, // area filled with colour
        Text, // text with its top-left at the area's top-left, clipped to the area, no background
    };
    Kind kind = Kind::Fill;
    Rect area;
    Colour colour;
    std::string text;
    friend bool operator==(const Step &, const Step &) = default;
};

// Steps in painting order, later ones over earlier ones.
using Drawing = std::vector<Step>;

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size &, const Size &) = default;
};

// A text's extent in the control's font, in 96-dpi pixels: what the backend measures.
using MeasureText = std::function<Size(const std::string &)>;

// A radio button's or check box's state.
struct ChoiceState {
    bool checked = false;
    bool pressed = false; // mouse held over it, or Space held
    bool focused = false;
    bool enabled = true;
};

// The classic check box: a 13-pixel box with a 2-pixel sunken edge, the Look's background
// inside (a blend towards the text while pressed) and a 7×7 tick in the text colour; the
// caption 4 pixels right of the box, a dotted frame around it while focused.
Drawing checkBox(Size size, const Look &look, const std::string &caption, ChoiceState state,
                 const MeasureText &measure);

// The classic round radio button: 12×12, a sunken two-ring edge, the Look's background
// inside, a 4×4 dot in the text colour; the caption as on the check box.
Drawing radioButton(Size size, const Look &look, const std::string &caption, ChoiceState state,
                    const MeasureText &measure);

// The check box's and the radio button's indicator sizes and the caption's left edge.
inline constexpr int checkSide = 13;
inline constexpr int radioSide = 12;
inline constexpr int captionLeft = checkSide + 4;

// The 7×7 tick: for each of its columns, the top of its 3-pixel stroke.
inline constexpr int tickColumnTops[7] = {2, 3, 4, 3, 2, 1, 0};

// The classic group box: an etched frame (grey, with white one pixel right and below) whose
// top edge runs at the caption's half height, broken by the caption 8 pixels from the left.
Drawing groupBox(Size size, const Look &look, const std::string &caption, const MeasureText &measure);
inline constexpr int groupCaptionLeft = 8;

// A memo's lines broken at spaces to fit width, as the native multi-line edit wraps them: the
// spaces where a line breaks hang off its end and never make a line of their own, and a word
// wider than the memo stands whole on its own line.
std::vector<std::string> wrappedLines(const std::vector<std::string> &lines, int width, const MeasureText &measure);

// The classic 2-pixel sunken client edge of an edit box: grey above and left, white below and
// right; inside it dark grey above and left, light grey below and right.
Drawing sunkenEdge(Size size);
inline constexpr int sunkenEdgeWidth = 2;

// The count field: a 1-pixel frame around all, the editor at the left, the two arrows at the
// right, one above the other, with a line between each part.
struct SpinParts {
    Rect editor;
    Rect up;
    Rect down;
};
SpinParts spinParts(Size size);

// The count field around its editor: the lines (spin::lineColour), the editor's area in the background, and each
// arrow's face (spin::faceColour; downArrow: +1 or -1 for the arrow that shows pressed, 0 for
// none) with a solid
// triangle in the text colour, drawn row by row so it stays crisp.
Drawing spinField(Size size, const Look &look, int downArrow);

// A picture button's frame: raised while the pointer is over it, sunken while it is also
// held down, none otherwise.
Drawing pictureButtonFrame(Size size, bool over, bool down);
// Where the face goes: centred, one pixel right and down while held down over the button.
Point pictureButtonFace(Size button, Size face, bool over, bool down);

// The dash pen: dashes of 18 pixels and gaps of 6, counted as GDI counts, in pixels stepped
// along the line's longer axis. Each piece runs from and to a position in those steps.
inline constexpr int dashOn = 18;
inline constexpr int dashOff = 6;
struct DashPiece {
    int from = 0;
    int to = 0;
    bool on = true;
    friend bool operator==(const DashPiece &, const DashPiece &) = default;
};
int lineSteps(Point from, Point to);
std::vector<DashPiece> dashPieces(Point from, Point to);
// The point at step along the line from from to to, rounded to the nearest pixel.
Point pointAlong(Point from, Point to, int step);

// A graphic control's area on its screen, and what a change of it repaints: the old and the
// new rectangle when it moves, its rectangle when it is shown, hidden or changes its look.
class GraphicArea {
public:
    explicit GraphicArea(const Rect &bounds = {}) : m_bounds(bounds) { }

    const Rect &bounds() const { return m_bounds; }
    bool isVisible() const { return m_visible; }

    // Each returns the rectangles to repaint, none when nothing shows a change.
    std::vector<Rect> moveTo(const Rect &bounds);
    std::vector<Rect> setVisible(bool visible);
    std::vector<Rect> changed() const;

private:
    Rect m_bounds;
    bool m_visible = true;
};

} // namespace platform::looks
