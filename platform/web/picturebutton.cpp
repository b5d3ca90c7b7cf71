// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picturebutton.h"

#include "platform/errorbox.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"

namespace platform {

namespace {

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
        const bool down = held && over;
        web::Clip clip(r);
        web::picture(face, {r.left + (down ? 1 : 0), r.top + (down ? 1 : 0), r.width, r.height}, true);
        const Colour light{0xFF, 0xFF, 0xFF};
        const Colour dark{0x80, 0x80, 0x80};
        if (down)
            web::frame(r, dark, light);
        else if (over)
            web::frame(r, light, dark);
    }

    void mousePressed(Point) override
    {
        held = true;
        over = true;
        invalidate();
    }

    void mouseMoved(Point, bool inside) override
    {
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
    static_cast<PictureButtonImpl &>(implOf(*this)).action = std::move(action);
}

void PictureButton::click()
{
    auto &d = static_cast<PictureButtonImpl &>(implOf(*this));
    if (d.action)
        runGuarded(d.action);
}

} // namespace platform
