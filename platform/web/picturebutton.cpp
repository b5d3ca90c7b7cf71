// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picturebutton.h"

#include "platform/core/looks.h"
#include "platform/core/pictures.h"
#include "platform/errorbox.h"
#include "platform/web/lookpainter.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"

namespace platform {

namespace {

// A button drawn from a picture with a frame over it, its look chosen by two flags: held from
// press to release, and over while the pointer is inside. Each mouse handler updates the flags and
// repaints, and a release inside runs the action.
class PictureButtonImpl : public ControlImpl {
public:
    PictureButtonImpl(ScreenImpl &screen, const std::string &face, Point topLeft)
        : ControlImpl(screen, {topLeft.x, topLeft.y, PictureButton::buttonWidth, PictureButton::buttonHeight}, false)
        , face(face)
    {
    }

    void paint() const override
    {
        const Rect r = screenRect();
        const looks::Size button{r.width, r.height};
        const auto natural = builtInPictureSize(face);
        // A picture of unknown size is drawn as large as the button; otherwise it keeps its
        // natural size and the clip cuts off what sticks out.
        const looks::Size size = natural ? looks::Size{natural->first, natural->second} : button;
        const Point at = looks::pictureButtonFace(button, size, over, held);
        web::Clip clip(r);
        web::picture(face, {r.left + at.x, r.top + at.y, size.width, size.height}, true);
        web::paintLook(looks::pictureButtonFrame(button, over, held), {r.left, r.top}, Font{});
    }

    void mousePressed(Point) override
    {
        held = true;
        over = true;
        invalidate();
    }

    void mouseMoved(Point, bool inside) override
    {
        // Moves within the button repaint nothing. Leaving while held clears only over, so coming
        // back shows the button pressed again.
        if (inside != over) {
            over = inside;
            invalidate();
        }
    }

    void mouseReleased(Point, bool inside) override
    {
        held = false;
        over = inside;
        invalidate();
        // Comes last, with held already cleared and drawn, so an action that waits does not leave
        // the button looking pressed.
        if (inside && action)
            runGuarded(action);
    }

    std::string face;
    std::function<void()> action;
    bool held = false;
    bool over = false;
};

} // namespace

PictureButton::PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft)
    : Control(owner, std::make_unique<PictureButtonImpl>(implOf(owner), faceName, topLeft))
{
    setAccessibleName(word);
}

PictureButton::~PictureButton() = default;

void PictureButton::setAction(std::function<void()> action)
{
    // The cast holds because the constructor makes no other kind of implementation.
    static_cast<PictureButtonImpl &>(implOf(*this)).action = std::move(action);
}

void PictureButton::click()
{
    auto &d = static_cast<PictureButtonImpl &>(implOf(*this));
    if (d.action)
        runGuarded(d.action);
}

} // namespace platform
