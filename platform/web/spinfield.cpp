// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spinfield.h"

#include "platform/core/bell.h"
#include "platform/core/looks.h"
#include "platform/core/spinmodel.h"
#include "platform/core/utf8.h"
#include "platform/web/lookpainter.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"
#include "platform/web/text.h"

#include <algorithm>

namespace platform {

namespace {

// Paints and runs a numeric edit box with two arrows on the page's canvas, keeping the number as
// text and working out a value only when asked. Keys edit the text at once, while a mouse press on
// an arrow starts a repeat that the loop drives through tick(). Steps from the keyboard, the
// repeat and the release all go through stepBy(). The field is in tickingControls() only for the
// length of a press, so release, loss of focus and destruction each take it out.
class SpinImpl : public ControlImpl {
public:
    // A caller's bell is held by reference and must outlive the field; with null the field rings
    // its own.
    SpinImpl(ScreenImpl &screen, const Rect &bounds, const Look &look, Bell *bell)
        : ControlImpl(screen, bounds, true)
        , look(look)
        , m_bell(bell ? *bell : m_systemBell)
    {
    }

    // tickingControls() holds plain pointers: a field destroyed during a press would otherwise be
    // ticked after its end.
    ~SpinImpl() override { stopTicking(); }

    bool focusable() const override { return true; }
    std::string text() const override { return content; }

    // Laid out from the size alone, with the field's corner at 0,0, so paint() adds the position
    // on the screen itself.
    looks::SpinParts parts() const { return looks::spinParts({m_bounds.width, m_bounds.height}); }

    // +1 for the upper arrow, -1 for the lower, 0 elsewhere, at a point inside the field.
    int arrowAt(Point at) const
    {
        const looks::SpinParts p = parts();
        return p.up.contains(at) ? 1 : p.down.contains(at) ? -1 : 0;
    }

    void paint() const override
    {
        const Rect r = screenRect();
        // 0 draws both arrows up, also while an arrow is held but the pointer has slid off it.
        const int downArrow = repeat.arrowDown() ? repeat.pressedStep() : 0;
        web::paintLook(looks::spinField({r.width, r.height}, look, downArrow), {r.left, r.top}, look.font);
        // The editor: its text one pixel in from its left, centred in height.
        const Rect editor = parts().editor;
        const Rect area{r.left + editor.left, r.top + editor.top, editor.width, editor.height};
        web::Clip clip(area);
        const int left = area.left + 1;
        // An editor 21 pixels high with a 13-pixel cell starts its text (21 - 13) / 2 = 4 pixels
        // down.
        const int top = area.top + (area.height - web::cellHeight(look.font)) / 2;
        // stepBy() sets selected whether or not the field has the focus, so the focus is checked
        // here as well.
        const bool showsSelection = selected && hasFocus() && !content.empty();
        if (showsSelection)
            web::fillRect({left, top, web::textWidth(content, look.font), web::cellHeight(look.font)},
                          web::systemColour(web::SystemColour::Selection));
        web::text(content, left, top, look.font,
                  showsSelection ? web::systemColour(web::SystemColour::SelectedText) : look.text);
        // The caret stands after the last character: editing happens only at the end, so no caret
        // position is kept.
        if (hasFocus() && !selected)
            web::fillRect({left + web::textWidth(content, look.font), top, 1, web::cellHeight(look.font)}, look.text);
    }

    void stepBy(int delta)
    {
        content = spin::stepped(content, delta);
        // The next character typed then replaces the stepped number instead of adding to it.
        selected = true;
        invalidate();
    }

    void keyPressed(const KeyPress &key) override
    {
        if (key.key == "ArrowUp" || key.key == "ArrowDown") {
            stepBy(key.key == "ArrowUp" ? 1 : -1);
            return;
        }
        if (key.key == "Backspace") {
            content = selected ? std::string() : withoutLastCharacter(content);
        } else if (web::typesCharacter(key.key)) {
            // A refused character returns before selected is cleared, so a wrong key leaves the
            // selection standing.
            if (!spin::letsIn(decodeUtf8(key.key), U",")) {
                m_bell.ring();
                return;
            }
            // With "12" selected, typing 5 gives "5"; without the selection it gives "125".
            content = (selected ? std::string() : content) + key.key;
        } else {
            return;
        }
        selected = false;
        invalidate();
    }

    void focusChanged(bool in) override
    {
        selected = in;
        if (!in)
            cancelRepeat();
        invalidate();
    }

    void mousePressed(Point at) override
    {
        const int step = arrowAt(at);
        if (step == 0)
            return;
        repeat.press(step);
        // Nothing steps on the press itself: the text changes when tick() fires or at the release.
        repeat.pointerOver(true);
        tickingControls().push_back(this);
        invalidate();
    }

    void mouseMoved(Point at, bool) override
    {
        if (repeat.pressedStep() == 0)
            return;
        // Sliding onto the other arrow counts as off: with 1 held, arrowAt() gives -1 there, and
        // the repeat is told the pointer has left.
        const bool over = arrowAt(at) == repeat.pressedStep();
        if (over != repeat.arrowDown()) {
            repeat.pointerOver(over);
            invalidate();
        }
    }

    void mouseReleased(Point at, bool) override
    {
        if (repeat.pressedStep() == 0)
            return;
        const int step = repeat.release(arrowAt(at) == repeat.pressedStep());
        stopTicking();
        if (step != 0)
            stepBy(step);
        invalidate();
    }

    void tick() override
    {
        if (repeat.pressedStep() != 0 && repeat.msToNext() == 0) {
            if (const int step = repeat.fire())
                stepBy(step);
        }
    }

    void cancelRepeat()
    {
        repeat.cancel();
        stopTicking();
    }

    // Removes every entry of this field and does nothing when there is none, so it can be called
    // in any state.
    void stopTicking()
    {
        auto &ticking = tickingControls();
        ticking.erase(std::remove(ticking.begin(), ticking.end(), this), ticking.end());
    }

    Look look;
    std::string content;
    bool selected = false;
    spin::Repeat repeat;

private:
    // Declared before m_bell, which refers to it when no bell is given, so it is constructed
    // first.
    SystemBell m_systemBell;
    Bell &m_bell;
};

} // namespace

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
    : Control(owner, std::make_unique<SpinImpl>(implOf(owner), bounds, look, bell))
{
}

SpinField::~SpinField() = default;

std::string SpinField::text() const { return static_cast<SpinImpl &>(implOf(*this)).content; }

void SpinField::setText(const std::string &text)
{
    // The text is stored as given, without the check typed characters get.
    auto &d = static_cast<SpinImpl &>(implOf(*this));
    d.content = text;
    d.invalidate();
}

int32_t SpinField::value() const { return spin::valueOf(text()); }

} // namespace platform
