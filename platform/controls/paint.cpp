// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control's look painted onto a backend's canvas.

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/controls/screenimpl.h"
#include "platform/core/pictures.h"
#include "platform/error.h"
#include "platform/screen.h"

#include <algorithm>

namespace platform::controls {

namespace {

looks::Size sizeOf(const Rect &r) { return {r.width, r.height}; }

Point topLeftOf(const Rect &r) { return {r.left, r.top}; }

looks::MeasureText measureIn(const Font &font)
{
    return [font](const std::string &text) { return backend().measure(font, text); };
}

class Clipped {
public:
    Clipped(Canvas &canvas, const Rect &area) : m_canvas(canvas) { canvas.pushClip(area); }
    ~Clipped() { m_canvas.popClip(); }
    Clipped(const Clipped &) = delete;
    Clipped &operator=(const Clipped &) = delete;

private:
    Canvas &m_canvas;
};

// A look's steps in order, with their top-left at origin; each text clipped to its area.
void drawLook(Canvas &canvas, const looks::Drawing &drawing, Point origin, const Font &font)
{
    for (const looks::Step &step : drawing) {
        const Rect area{origin.x + step.area.left, origin.y + step.area.top, step.area.width, step.area.height};
        if (step.kind == looks::Step::Kind::Fill) {
            canvas.fill(area, step.colour);
        } else {
            const Clipped clip(canvas, area);
            canvas.text(step.text, topLeftOf(area), font, step.colour);
        }
    }
}

// A single line of text in a box, at its left plus indent and centred in its height.
void boxedText(Canvas &canvas, const Rect &box, int indent, const std::string &text, const Look &look)
{
    const Clipped clip(canvas, box);
    canvas.text(text, Point{box.left + indent, box.top + (box.height - backend().lineHeight(look.font)) / 2}, look.font,
                look.text);
}

// A drawn field's text as a native edit shows it: a wholly selected text in the selection's
// colours, and the caret, one pixel wide and a line high, after the text.
struct FieldMarks {
    bool selected = false;
    bool caret = false;
};

// The part of r inside box (cut without a clip, which costs a canvas a state).
Rect within(const Rect &r, const Rect &box)
{
    const int left = std::max(r.left, box.left);
    const int top = std::max(r.top, box.top);
    return Rect{left, top, std::max(0, std::min(r.right(), box.right()) - left),
                std::max(0, std::min(r.bottom(), box.bottom()) - top)};
}

void fieldText(Canvas &canvas, const Rect &box, const std::string &text, const Look &look, FieldMarks marks)
{
    const int height = backend().lineHeight(look.font);
    const Point at{box.left + 1, box.top + (box.height - height) / 2};
    const int width = text.empty() ? 0 : backend().measure(look.font, text).width;
    Look shown = look;
    if (marks.selected && width > 0) {
        canvas.fill(within(Rect{at.x, at.y, width, height}, box), canvas.selectionBackground());
        shown.text = canvas.selectionText();
    }
    boxedText(canvas, box, 1, text, shown);
    if (marks.caret)
        canvas.fill(within(Rect{at.x + width, at.y, 1, height}, box), look.text);
}

void paintPicture(Canvas &canvas, const ControlImpl &control, const Rect &r)
{
    if (control.kind == ControlKind::Picture) {
        canvas.picture(control.pictureName, r, control.stretched, false);
        return;
    }
    // A picture button's face, its bottom-left colour transparent, and its frame.
    looks::Size face;
    try {
        const PixelImage &picture = builtInPicture(control.pictureName);
        face = {picture.width, picture.height};
    } catch (const Error &) {
        // A picture whose header was sound but its data not: nothing to show.
        return;
    }
    const bool over = control.hovered || control.pressed;
    const bool down = control.pressed;
    const looks::Size size = sizeOf(r);
    const Point at = looks::pictureButtonFace(size, face, over, down);
    canvas.picture(control.pictureName, Rect{r.left + at.x, r.top + at.y, face.width, face.height}, false, true);
    drawLook(canvas, looks::pictureButtonFrame(size, over, down), topLeftOf(r), control.look.font);
}

void paintControl(Canvas &canvas, const ControlImpl &control)
{
    const Rect r = control.screenRect();
    const Look &look = control.look;
    const bool focused = control.screen.focused == control.control;
    switch (control.kind) {
    case ControlKind::Picture:
    case ControlKind::PictureButton:
        paintPicture(canvas, control, r);
        break;
    case ControlKind::Shape:
        canvas.circle(r, control.brush, control.pen);
        break;
    case ControlKind::Label:
        canvas.fill(r, look.background);
        canvas.text(control.text, topLeftOf(r), look.font, look.text);
        break;
    case ControlKind::EditBox: {
        canvas.fill(r, look.background);
        const int edge = control.frame ? looks::sunkenEdgeWidth : 0;
        if (control.frame)
            drawLook(canvas, looks::sunkenEdge(sizeOf(r)), topLeftOf(r), look.font);
        fieldText(canvas, Rect{r.left + edge, r.top + edge, r.width - 2 * edge, r.height - 2 * edge}, control.text,
                  look, FieldMarks{false, focused && !control.readOnly});
        break;
    }
    case ControlKind::MemoBox: {
        canvas.fill(r, look.background);
        const Clipped clip(canvas, r);
        int top = r.top;
        for (const std::string &line : looks::wrappedLines(control.lines, r.width, measureIn(look.font))) {
            canvas.text(line, Point{r.left, top}, look.font, look.text);
            top += backend().lineHeight(look.font);
        }
        break;
    }
    case ControlKind::GroupBox:
        drawLook(canvas, looks::groupBox(sizeOf(r), look, control.text, measureIn(look.font)), topLeftOf(r), look.font);
        break;
    case ControlKind::RadioButton:
        drawLook(canvas,
                 looks::radioButton(sizeOf(r), look, control.text,
                                    looks::ChoiceState{control.checked, control.pressed, focused},
                                    measureIn(look.font)),
                 topLeftOf(r), look.font);
        break;
    case ControlKind::CheckBox:
        drawLook(canvas,
                 looks::checkBox(sizeOf(r), look, control.text,
                                 looks::ChoiceState{control.checked, control.pressed, focused}, measureIn(look.font)),
                 topLeftOf(r), look.font);
        break;
    case ControlKind::SpinField: {
        const int held = control.repeat && control.repeat->arrowDown() ? control.repeat->pressedStep() : 0;
        drawLook(canvas, looks::spinField(sizeOf(r), look, held), topLeftOf(r), look.font);
        Rect editor = looks::spinParts(sizeOf(r)).editor;
        editor.left += r.left;
        editor.top += r.top;
        fieldText(canvas, editor, control.text, look,
                  FieldMarks{focused && control.selectedAll, focused && !control.selectedAll});
        break;
    }
    }
}

// Whether a control's rectangle reaches into the area painted: the others are left out, so a
// small area costs as little as the controls in it.
bool overlaps(const Rect &bounds, const Rect &area)
{
    return bounds.left < area.right() && area.left < bounds.right() && bounds.top < area.bottom()
           && area.top < bounds.bottom();
}

} // namespace

void paintArea(const Screen &screen, Canvas &canvas, const Rect &area)
{
    const Clipped clip(canvas, area);
    canvas.fill(area, screen.colour());
    // Graphic controls first, in creation order; the windowed ones above them all, but a native
    // edit draws itself.
    const ScreenImpl &impl = implOf(screen);
    for (const bool graphic : {true, false}) {
        for (const Control *control : impl.controls) {
            const ControlImpl &state = implOf(*control);
            if (state.isGraphic() == graphic && state.isShown() && !state.native && overlaps(state.screenRect(), area))
                paintControl(canvas, state);
        }
    }
}

} // namespace platform::controls
