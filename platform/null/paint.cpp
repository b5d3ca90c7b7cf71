// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The null backend's pixels: every control painted into its screen's image through the shared
// painter, in a font of blocks.

#include "platform/null/paint.h"

#include "platform/core/pictures.h"
#include "platform/core/utf8.h"
#include "platform/error.h"
#include "platform/null/controlimpl.h"
#include "platform/null/display.h"
#include "platform/null/screenimpl.h"
#include "platform/picturebutton.h"
#include "platform/screen.h"

namespace platform::null {

namespace {

// One line of text in the block font, clipped by the painter.
void drawBlocks(paint::Painter &painter, const std::string &text, Point topLeft, Colour colour, const Font &font)
{
    const int advance = characterWidth(font);
    const int leading = lineHeight(font) - font.pixelHeight;
    int x = topLeft.x;
    for (const char32_t c : decodeUtf8(text)) {
        if (c != U' ')
            painter.fill(Rect{x, topLeft.y + leading, font.bold ? advance : advance - 1, font.pixelHeight}, colour);
        x += advance;
    }
}

paint::DrawText blocksIn(const Font &font)
{
    return [font](paint::Painter &painter, const std::string &text, Point topLeft, Colour colour) {
        drawBlocks(painter, text, topLeft, colour, font);
    };
}

looks::Size sizeOf(const Rect &r) { return {r.width, r.height}; }

Point topLeftOf(const Rect &r) { return {r.left, r.top}; }

// A single line of text in a box, at its left plus indent and centred in its height.
void boxedText(paint::Painter &painter, const Rect &box, int indent, const std::string &text, const Look &look)
{
    paint::Painter inside = painter.clippedTo(box);
    drawBlocks(inside, text, Point{box.left + indent, box.top + (box.height - lineHeight(look.font)) / 2}, look.text,
               look.font);
}

void paintPicture(paint::Painter &painter, const ControlImpl &control, const Rect &r)
{
    try {
        const PixelImage &picture = builtInPicture(control.pictureName);
        if (control.kind == ControlKind::Picture) {
            painter.picture(picture, r, control.stretched);
            return;
        }
        // A picture button's face, its bottom-left colour transparent, and its frame.
        const bool down = control.pressed;
        const looks::Size size = sizeOf(r);
        const Point face = looks::pictureButtonFace(size, {picture.width, picture.height}, down, down);
        const std::optional<uint32_t> transparent
            = picture.height > 0 ? std::optional(picture.pixel(0, picture.height - 1) | 0xFF000000u) : std::nullopt;
        painter.picture(picture, Rect{r.left + face.x, r.top + face.y, picture.width, picture.height}, false,
                        transparent);
        painter.look(looks::pictureButtonFrame(size, down, down), topLeftOf(r), {});
    } catch (const Error &) {
        // A picture whose header was sound but its data not: nothing to show.
    }
}

void paintControl(paint::Painter &painter, const ControlImpl &control)
{
    const Rect r = control.screenRect();
    const Look &look = control.look;
    const looks::MeasureText measure = measureIn(look.font);
    const bool focused = control.screen.focused == control.control;
    switch (control.kind) {
    case ControlKind::Picture:
    case ControlKind::PictureButton:
        paintPicture(painter, control, r);
        break;
    case ControlKind::Shape:
        painter.circle(r, control.brush, control.pen);
        break;
    case ControlKind::Label:
        painter.fill(r, look.background);
        drawBlocks(painter, control.text, topLeftOf(r), look.text, look.font);
        break;
    case ControlKind::EditBox: {
        painter.fill(r, look.background);
        const int edge = control.frame ? looks::sunkenEdgeWidth : 0;
        if (control.frame)
            painter.look(looks::sunkenEdge(sizeOf(r)), topLeftOf(r), {});
        boxedText(painter, Rect{r.left + edge, r.top + edge, r.width - 2 * edge, r.height - 2 * edge}, 1, control.text,
                  look);
        break;
    }
    case ControlKind::MemoBox: {
        painter.fill(r, look.background);
        paint::Painter inside = painter.clippedTo(r);
        int top = r.top;
        for (const std::string &line : looks::wrappedLines(control.lines, r.width, measure)) {
            drawBlocks(inside, line, Point{r.left, top}, look.text, look.font);
            top += lineHeight(look.font);
        }
        break;
    }
    case ControlKind::GroupBox:
        painter.look(looks::groupBox(sizeOf(r), look, control.text, measure), topLeftOf(r), blocksIn(look.font));
        break;
    case ControlKind::RadioButton:
        painter.look(looks::radioButton(sizeOf(r), look, control.text,
                                        looks::ChoiceState{control.checked, false, focused}, measure),
                     topLeftOf(r), blocksIn(look.font));
        break;
    case ControlKind::CheckBox:
        painter.look(looks::checkBox(sizeOf(r), look, control.text, looks::ChoiceState{control.checked, false, focused},
                                     measure),
                     topLeftOf(r), blocksIn(look.font));
        break;
    case ControlKind::SpinField: {
        const int held = control.repeat && control.repeat->arrowDown() ? control.repeat->pressedStep() : 0;
        painter.look(looks::spinField(sizeOf(r), look, held), topLeftOf(r), {});
        Rect editor = looks::spinParts(sizeOf(r)).editor;
        editor.left += r.left;
        editor.top += r.top;
        boxedText(painter, editor, 1, control.text, look);
        break;
    }
    }
}

} // namespace

int characterWidth(const Font &font) { return (font.pixelHeight + 1) / 2; }

int lineHeight(const Font &font) { return font.pixelHeight * 5 / 4; }

looks::MeasureText measureIn(const Font &font)
{
    return [font](const std::string &text) {
        return looks::Size{int(decodeUtf8(text).size()) * characterWidth(font), lineHeight(font)};
    };
}

void paintScreen(PixelImage &image, const ScreenImpl &screen, const Rect &area)
{
    paint::Painter painter(image, area);
    painter.fill(area, screen.screen.colour());
    // Graphic controls first, in creation order; the windowed ones above them all.
    for (const bool graphic : {true, false}) {
        for (const Control *control : screen.controls) {
            const ControlImpl &impl = implOf(*control);
            if (impl.isGraphic() == graphic && impl.isShown())
                paintControl(painter, impl);
        }
    }
}

} // namespace platform::null
