// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spinfield.h"

#include "platform/core/bell.h"
#include "platform/core/spinmodel.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"
#include "platform/web/text.h"

#include <algorithm>

namespace platform {

namespace {

class SpinImpl : public ControlImpl {
public:
    SpinImpl(ScreenImpl &screen, const Rect &bounds, const Look &look, Bell *bell)
        : ControlImpl(screen, bounds, true)
        , look(look)
        , m_bell(bell ? *bell : m_systemBell)
    {
    }

    ~SpinImpl() override { stopTicking(); }

    bool focusable() const override { return true; }
    std::string text() const override { return content; }

    // +1 for the upper arrow, -1 for the lower, 0 for the text, at a point inside the field.
    int arrowAt(Point at) const
    {
        if (at.x < m_bounds.width - SpinField::arrowWidth || at.x >= m_bounds.width || at.y < 0
            || at.y >= m_bounds.height)
            return 0;
        return at.y < m_bounds.height / 2 ? 1 : -1;
    }

    void paint() const override
    {
        const Rect r = screenRect();
        const Colour line = spin::lineColour(look.background);
        web::fillRect(r, look.background);
        web::frame(r, line, line);
        const int arrowLeft = r.right() - SpinField::arrowWidth;
        const int half = r.height / 2;
        for (const int step : {1, -1}) {
            const Rect part{arrowLeft, step > 0 ? r.top + 1 : r.top + half, SpinField::arrowWidth - 1, half - 1};
            const bool down = repeat.arrowDown() && repeat.pressedStep() == step;
            web::fillRect(part, spin::faceColour(look.background, down));
            // A small triangle, point up or down.
            const int middle = part.left + part.width / 2;
            const int baseY = part.top + part.height / 2 + (step > 0 ? 1 : -1);
            for (int row = 0; row < 3; ++row) {
                const int y = step > 0 ? baseY - row : baseY + row;
                web::fillRect({middle - (2 - row), y, 2 * (2 - row) + 1, 1}, look.text);
            }
        }
        web::fillRect({arrowLeft - 1, r.top + 1, 1, r.height - 2}, line);
        web::Clip clip({r.left + 2, r.top + 1, arrowLeft - r.left - 3, r.height - 2});
        const int top = r.top + (r.height - web::cellHeight(look.font)) / 2;
        if (selected && hasFocus() && !content.empty())
            web::fillRect({r.left + 2, top, web::textWidth(content, look.font), web::cellHeight(look.font)},
                          Colour{0x00, 0x78, 0xD7});
        web::text(content, r.left + 2, top, look.font, look.text);
        if (hasFocus() && !selected)
            web::fillRect({r.left + 2 + web::textWidth(content, look.font), top, 1, web::cellHeight(look.font)},
                          look.text);
    }

    void stepBy(int delta)
    {
        content = spin::stepped(content, delta);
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
            content = selected ? std::string() : web::withoutLastCharacter(content);
        } else if (web::typesCharacter(key.key)) {
            std::u32string typed;
            for (const char c : key.key)
                typed.push_back(static_cast<unsigned char>(c));
            if (!spin::letsIn(typed, U",")) {
                m_bell.ring();
                return;
            }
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
        repeat.pointerOver(true);
        tickingControls().push_back(this);
        invalidate();
    }

    void mouseMoved(Point at, bool) override
    {
        if (repeat.pressedStep() == 0)
            return;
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
    auto &d = static_cast<SpinImpl &>(implOf(*this));
    d.content = text;
    d.invalidate();
}

int32_t SpinField::value() const { return spin::valueOf(text()); }

} // namespace platform
