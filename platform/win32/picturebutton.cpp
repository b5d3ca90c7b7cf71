// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picturebutton.h"

#include "platform/win32/controlimpl.h"
#include "platform/win32/lookpainter.h"

#include "platform/errorbox.h"
#include "platform/core/pictures.h"

namespace platform {

namespace {

// Drawn by its screen like a graphic control: with no window of its own it can never take
// the focus, and the screen hands it the mouse.
class PictureButtonImpl : public GraphicImpl {
public:
    // The size is fixed by PictureButton; the caller chooses just the top left corner, in 96-dpi
    // layout units.
    PictureButtonImpl(Screen &owner, const PixelImage &face, Point topLeft)
        : GraphicImpl(owner, Rect{topLeft.x, topLeft.y, PictureButton::buttonWidth, PictureButton::buttonHeight})
        , face(face)
    {
    }

    void paint(HDC dc, UINT dpi) const override
    {
        ScreenImpl &screen = implOf(owner);
        const RECT device = screen.toDevice(m_area.bounds());
        const Rect bounds = m_area.bounds();
        const looks::Size size{bounds.width, bounds.height};
        // The face's offset inside the button depends on the hover and pressed states.
        const Point at = looks::pictureButtonFace(size, {face.width, face.height}, over, down);
        // The bottom left pixel gives the colour that is left out. A face of no height has no such
        // pixel, and drawPixels returns early for it.
        const uint32_t transparent = face.height > 0 ? face.pixel(0, face.height - 1) : 0;
        win32::drawPixels(screen, face,
                          screen.toDevice(Rect{bounds.left + at.x, bounds.top + at.y, face.width, face.height}), device,
                          transparent);
        // The frame is painted after the face, so it stays on top where they overlap.
        win32::paintLook(dc, looks::pictureButtonFrame(size, over, down), POINT{device.left, device.top}, dpi, nullptr);
    }

    bool takesMouse() const override { return true; }
    void mouseEntered() override { setState(true, down); }
    void mouseLeft() override { setState(false, down); }
    void mousePressed() override { setState(true, true); }
    void mouseReleased(bool releasedOver) override
    {
        // The button is drawn as released before the action starts, as the action may run for
        // long. A release elsewhere, or a lost capture, arrives as false and runs nothing.
        setState(releasedOver, false);
        if (releasedOver && action)
            runGuarded(action);
    }

    accessible::Description description() const override
    {
        return accessible::pictureButton(accessibleName, isVisible());
    }

    // A screen reader's Press is a click.
    void defaultAction() override
    {
        if (action)
            runGuarded(action);
    }

    void setState(bool isOver, bool isDown)
    {
        // An unchanged state asks for no repaint.
        if (isOver == over && isDown == down)
            return;
        over = isOver;
        down = isDown;
        invalidate();
    }

    // Held by reference, so the picture must outlive the button.
    const PixelImage &face;
    // May be empty; a click then does nothing.
    std::function<void()> action;
    bool over = false;
    bool down = false;
};

// The cast holds because the constructor below gives each PictureButton a PictureButtonImpl.
PictureButtonImpl &self(const PictureButton &button) { return static_cast<PictureButtonImpl &>(implOf(button)); }

} // namespace

PictureButton::PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft)
    : Control(owner, std::make_unique<PictureButtonImpl>(owner, builtInPicture(faceName), topLeft))
{
    setAccessibleName(word);
}

PictureButton::~PictureButton() = default;

void PictureButton::setAction(std::function<void()> action) { self(*this).action = std::move(action); }

// Takes the screen reader's path: the action runs at once, without the pressed look.
void PictureButton::click() { self(*this).defaultAction(); }

} // namespace platform
