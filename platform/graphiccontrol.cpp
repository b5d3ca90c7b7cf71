/*
 * Keeps a windowless control listed with its screen from construction to destruction and has the
 * screen repaint what its changes touch. The screen must outlive the control, whose destructor
 * still calls it.
 */
#include "platform/graphiccontrol.h"

#include "platform/screen.h"

namespace platform {

GraphicControl::GraphicControl(Screen *owner) : owner(owner)
{
    owner->addGraphicControl(this);
}

GraphicControl::~GraphicControl()
{
    owner->removeGraphicControl(this);
}

void GraphicControl::setGeometry(const QRect &rect)
{
    if (rect == bounds)
        return;
    const QRect old = bounds;
    bounds = rect;
    if (visible) {
        // The old place needs repainting too, or the control's image would stay behind there.
        owner->invalidate(old);
        owner->invalidate(bounds);
    }
}

void GraphicControl::setVisible(bool visible)
{
    if (visible == this->visible)
        return;
    this->visible = visible;
    // Done when hiding as well, to uncover what lies beneath; the control's own invalidate() would
    // skip that.
    owner->invalidate(bounds);
}

void GraphicControl::setFillsClientArea(bool fill)
{
    fillsClient = fill;
    if (fill)
        setGeometry(QRect(QPoint(0, 0), owner->size()));
}

void GraphicControl::invalidate()
{
    if (visible)
        owner->invalidate(bounds);
}

} // namespace platform
