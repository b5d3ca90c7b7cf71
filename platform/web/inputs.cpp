// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls that take input: edit box, memo, group and radio buttons, check box.

#include "platform/checkbox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/memobox.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"
#include "platform/web/text.h"

#include <algorithm>

namespace platform {

namespace {

constexpr Colour focusColour{0x80, 0x80, 0x80};

// The dotted focus rectangle around a caption.
void focusRect(const Rect &r)
{
    for (int x = r.left; x < r.right(); x += 2) {
        web::fillRect({x, r.top, 1, 1}, focusColour);
        web::fillRect({x, r.bottom() - 1, 1, 1}, focusColour);
    }
    for (int y = r.top; y < r.bottom(); y += 2) {
        web::fillRect({r.left, y, 1, 1}, focusColour);
        web::fillRect({r.right() - 1, y, 1, 1}, focusColour);
    }
}

class EditImpl : public ControlImpl {
public:
    EditImpl(ScreenImpl &screen, const Rect &bounds, const Look &look) : ControlImpl(screen, bounds, true), look(look)
    {
    }

    bool focusable() const override { return true; }
    std::string text() const override { return content; }

    void paint() const override
    {
        const Rect r = screenRect();
        web::fillRect(r, look.background);
        const int inset = framed ? 3 : 1;
        if (framed)
            web::sunkenEdge(r);
        web::Clip clip({r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset});
        const int top = r.top + inset;
        if (selected && !content.empty() && hasFocus()) {
            web::fillRect({r.left + inset, top, web::textWidth(content, look.font), web::cellHeight(look.font)},
                          Colour{0x00, 0x78, 0xD7});
        }
        web::text(content, r.left + inset, top, look.font, look.text);
        if (hasFocus() && !readOnly)
            web::fillRect({r.left + inset + web::textWidth(content, look.font), top, 1, web::cellHeight(look.font)},
                          look.text);
    }

    void keyPressed(const KeyPress &key) override
    {
        if (readOnly)
            return;
        std::string next = selected ? std::string() : content;
        if (key.key == "Backspace")
            next = selected ? std::string() : web::withoutLastCharacter(content);
        else if (key.key == "Delete")
            next = selected ? std::string() : content;
        else if (web::typesCharacter(key.key))
            next += upper ? web::upperCased(key.key) : key.key;
        else
            return;
        selected = false;
        content = next;
        invalidate();
    }

    void focusChanged(bool in) override
    {
        if (!in)
            selected = false;
        invalidate();
    }

    Look look;
    std::string content;
    bool upper = false;
    bool readOnly = false;
    bool framed = true;
    bool selected = false;
};

class MemoImpl : public ControlImpl {
public:
    MemoImpl(ScreenImpl &screen, const Rect &bounds, const Look &look) : ControlImpl(screen, bounds, true), look(look)
    {
    }

    // Not in the Tab order, but a click gives it the focus.
    bool focusable() const override { return true; }

    void paint() const override
    {
        const Rect r = screenRect();
        web::fillRect(r, look.background);
        web::Clip clip(r);
        const int lineHeight = web::cellHeight(look.font);
        int y = r.top;
        for (const std::string &line : wrapped(r.width))
            web::text(line, r.left, (y += lineHeight) - lineHeight, look.font, look.text);
    }

    // The lines broken at spaces to fit the width.
    std::vector<std::string> wrapped(int width) const
    {
        std::vector<std::string> out;
        for (const std::string &line : lines) {
            std::string rest = line;
            while (web::textWidth(rest, look.font) > width) {
                size_t cut = rest.size();
                while (cut != std::string::npos && cut > 0) {
                    cut = rest.rfind(' ', cut - 1);
                    if (cut != std::string::npos && web::textWidth(rest.substr(0, cut), look.font) <= width)
                        break;
                }
                if (cut == std::string::npos || cut == 0)
                    break;
                out.push_back(rest.substr(0, cut));
                rest = rest.substr(cut + 1);
            }
            out.push_back(rest);
        }
        return out;
    }

    Look look;
    std::vector<std::string> lines;
    bool keepsSelection = false;
};

class GroupImpl : public ControlImpl {
public:
    GroupImpl(ScreenImpl &screen, const std::string &caption, const Rect &bounds, const Look &look)
        : ControlImpl(screen, bounds, true)
        , caption(caption)
        , look(look)
    {
    }

    void paint() const override
    {
        const Rect r = screenRect();
        web::fillRect(r, look.background);
        const int middle = r.top + web::cellHeight(look.font) / 2;
        const Rect box{r.left, middle, r.width, r.bottom() - middle};
        web::frame(box, Colour{0x80, 0x80, 0x80}, Colour{0xFF, 0xFF, 0xFF});
        web::frame({box.left + 1, box.top + 1, box.width - 2, box.height - 2}, Colour{0xFF, 0xFF, 0xFF},
                   Colour{0x80, 0x80, 0x80});
        const int width = web::textWidth(caption, look.font);
        web::fillRect({r.left + 8, r.top, width, web::cellHeight(look.font)}, look.background);
        web::text(caption, r.left + 8, r.top, look.font, look.text);
    }

    std::string caption;
    Look look;
    std::vector<ControlImpl *> buttons;
};

// A radio button or a check box: a mark at the left, the caption beside it.
class ChoiceImpl : public ControlImpl {
public:
    ChoiceImpl(ScreenImpl &screen, const std::string &caption, const Rect &bounds, const Look &look, bool radio,
               GroupImpl *group)
        : ControlImpl(screen, bounds, true, group)
        , caption(caption)
        , look(look)
        , radio(radio)
        , group(group)
    {
        accessibleName = caption;
        if (group)
            group->buttons.push_back(this);
    }

    ~ChoiceImpl() override
    {
        if (group)
            group->buttons.erase(std::remove(group->buttons.begin(), group->buttons.end(), this), group->buttons.end());
    }

    bool focusable() const override { return true; }

    void paint() const override
    {
        const Rect r = screenRect();
        web::fillRect(r, look.background);
        const int size = 13;
        const Rect mark{r.left, r.top + (r.height - size) / 2, size, size};
        const Colour white{0xFF, 0xFF, 0xFF};
        const Colour ink{0, 0, 0};
        if (radio) {
            web::ellipse(mark, white, Colour{0x80, 0x80, 0x80});
            if (checked)
                web::ellipse({mark.left + 4, mark.top + 4, 5, 5}, ink, ink);
        } else {
            web::fillRect(mark, white);
            web::sunkenEdge(mark);
            if (checked) {
                // The tick: a short stroke down and a long one up, three pixels thick.
                for (int i = 0; i < 7; ++i) {
                    const int x = mark.left + 3 + i;
                    const int y = i < 3 ? mark.top + 5 + i : mark.top + 7 - (i - 2);
                    web::fillRect({x, y, 1, 3}, ink);
                }
            }
        }
        const int textLeft = r.left + size + 4;
        const int textTop = r.top + (r.height - web::cellHeight(look.font)) / 2;
        web::text(caption, textLeft, textTop, look.font, look.text);
        if (hasFocus()) {
            focusRect({textLeft - 1, textTop,
                       std::min(web::textWidth(caption, look.font) + 2, r.right() - textLeft + 1),
                       web::cellHeight(look.font)});
        }
    }

    void setChecked(bool value)
    {
        if (value && group) {
            for (ControlImpl *other : group->buttons) {
                auto *button = static_cast<ChoiceImpl *>(other);
                if (button != this && button->checked) {
                    button->checked = false;
                    button->invalidate();
                }
            }
        }
        checked = value;
        invalidate();
    }

    void keyPressed(const KeyPress &key) override
    {
        if (!radio) {
            if (key.key == " ")
                setChecked(!checked);
            return;
        }
        const bool forwards = key.key == "ArrowDown" || key.key == "ArrowRight";
        const bool backwards = key.key == "ArrowUp" || key.key == "ArrowLeft";
        if (!group || !(forwards || backwards))
            return;
        auto &buttons = group->buttons;
        const auto count = static_cast<int>(buttons.size());
        const int at = static_cast<int>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
        for (int step = 1; step < count; ++step) {
            auto *next = static_cast<ChoiceImpl *>(buttons[size_t((at + (forwards ? step : count - step)) % count)]);
            if (next->isShown()) {
                next->setChecked(true);
                next->control->setFocus();
                return;
            }
        }
    }

    void mouseReleased(Point, bool inside) override
    {
        if (!inside)
            return;
        if (radio)
            setChecked(true);
        else
            setChecked(!checked);
    }

    std::string caption;
    Look look;
    bool radio;
    GroupImpl *group;
    bool checked = false;
};

} // namespace

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<EditImpl>(implOf(owner), bounds, look))
{
}

EditBox::~EditBox() = default;

std::string EditBox::text() const { return static_cast<EditImpl &>(implOf(*this)).content; }

void EditBox::setText(const std::string &text)
{
    auto &d = static_cast<EditImpl &>(implOf(*this));
    const std::string value = d.upper ? web::upperCased(text) : text;
    if (value == d.content)
        return;
    d.content = value;
    d.selected = false;
    d.invalidate();
}

bool EditBox::isUpperCase() const { return static_cast<EditImpl &>(implOf(*this)).upper; }

void EditBox::setUpperCase(bool upper)
{
    auto &d = static_cast<EditImpl &>(implOf(*this));
    d.upper = upper;
    if (upper)
        setText(d.content);
}

bool EditBox::isReadOnly() const { return static_cast<EditImpl &>(implOf(*this)).readOnly; }

void EditBox::setReadOnly(bool readOnly)
{
    static_cast<EditImpl &>(implOf(*this)).readOnly = readOnly;
    implOf(*this).invalidate();
}

bool EditBox::hasFrame() const { return static_cast<EditImpl &>(implOf(*this)).framed; }

void EditBox::setFrame(bool frame)
{
    static_cast<EditImpl &>(implOf(*this)).framed = frame;
    implOf(*this).invalidate();
}

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<MemoImpl>(implOf(owner), bounds, look))
{
}

MemoBox::~MemoBox() = default;

void MemoBox::setLines(const std::vector<std::string> &lines)
{
    static_cast<MemoImpl &>(implOf(*this)).lines = lines;
    implOf(*this).invalidate();
}

std::vector<std::string> MemoBox::lines() const { return static_cast<MemoImpl &>(implOf(*this)).lines; }

void MemoBox::setKeepsSelectionVisible(bool keep) { static_cast<MemoImpl &>(implOf(*this)).keepsSelection = keep; }

bool MemoBox::keepsSelectionVisible() const { return static_cast<MemoImpl &>(implOf(*this)).keepsSelection; }

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<GroupImpl>(implOf(owner), caption, bounds, look))
    , m_look(look)
{
}

GroupBox::~GroupBox() = default;

RadioButton *GroupBox::checkedButton() const
{
    for (ControlImpl *button : static_cast<GroupImpl &>(implOf(*this)).buttons) {
        if (static_cast<ChoiceImpl *>(button)->checked)
            return static_cast<RadioButton *>(button->control);
    }
    return nullptr;
}

RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), std::make_unique<ChoiceImpl>(implOf(group.screen()), caption, bounds, group.look(), true,
                                                           &static_cast<GroupImpl &>(implOf(group))))
    , m_group(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return static_cast<ChoiceImpl &>(implOf(*this)).checked; }

void RadioButton::setChecked(bool checked) { static_cast<ChoiceImpl &>(implOf(*this)).setChecked(checked); }

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<ChoiceImpl>(implOf(owner), caption, bounds, look, false, nullptr))
{
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const { return static_cast<ChoiceImpl &>(implOf(*this)).checked; }

void CheckBox::setChecked(bool checked) { static_cast<ChoiceImpl &>(implOf(*this)).setChecked(checked); }

} // namespace platform
