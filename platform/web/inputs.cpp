// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls that take input: edit box, memo, group and radio buttons, check box.

#include "platform/checkbox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/memobox.h"
#include "platform/core/utf8.h"
#include "platform/web/lookpainter.h"
#include "platform/web/paint.h"
#include "platform/web/screenimpl.h"
#include "platform/web/text.h"

#include <algorithm>

namespace platform {

namespace {

looks::Size sizeOf(const Rect &r) { return {r.width, r.height}; }

// A one-line field edited only at its end: there is no caret position, just the content and a flag
// that selects the whole of it.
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
        // The text one pixel inside the edge, or inside the box where it has none.
        const int inset = framed ? looks::sunkenEdgeWidth + 1 : 1;
        // The edge is painted before the clip below is set, since the clip leaves the edge out.
        if (framed)
            web::paintLook(looks::sunkenEdge(sizeOf(r)), {r.left, r.top}, look.font);
        // Keeps long text, the selection and the caret off the edge. Without a frame the inset is
        // 1, so a box 100 wide leaves 98 for the text.
        web::Clip clip({r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset});
        const int top = r.top + inset;
        // The selection is shown only with the focus and with something to select; otherwise the
        // text keeps its normal colour.
        const bool showsSelection = selected && !content.empty() && hasFocus();
        if (showsSelection) {
            web::fillRect({r.left + inset, top, web::textWidth(content, look.font), web::cellHeight(look.font)},
                          web::systemColour(web::SystemColour::Selection));
        }
        web::text(content, r.left + inset, top, look.font,
                  showsSelection ? web::systemColour(web::SystemColour::SelectedText) : look.text);
        // The caret stands right after the last character, where typing appends. A read-only field
        // shows none.
        if (hasFocus() && !readOnly)
            web::fillRect({r.left + inset + web::textWidth(content, look.font), top, 1, web::cellHeight(look.font)},
                          look.text);
    }

    // Builds the new content aside and stores it only for a key that edits, so any other key
    // leaves both the text and the selection untouched.
    void keyPressed(const KeyPress &key) override
    {
        if (readOnly)
            return;
        // A selection covers the whole text, so typing over it starts from nothing: with "abc"
        // selected, "x" gives "x", otherwise "abcx".
        std::string next = selected ? std::string() : content;
        if (key.key == "Backspace")
            next = selected ? std::string() : withoutLastCharacter(content);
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
        // Coming back to the field therefore does not bring an old selection back.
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

// Several lines of text, shown from the top and wrapped to the width of the bounds.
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
        // The line's top is the value of y before the step: from 40 with a line height of 13, the
        // first line is drawn at 40, the second at 53.
        for (const std::string &line : wrapped(r.width))
            web::text(line, r.left, (y += lineHeight) - lineHeight, look.font, look.text);
    }

    // Wrapping is computed anew for each paint and never stored, so a change of width, lines or
    // font needs no extra bookkeeping.
    std::vector<std::string> wrapped(int width) const
    {
        return looks::wrappedLines(lines, width, web::measureIn(look.font));
    }

    Look look;
    std::vector<std::string> lines;
    bool keepsSelection = false;
};

// The frame and caption around radio buttons. It takes no focus itself; its buttons do.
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
        web::paintLook(looks::groupBox(sizeOf(r), look, caption, web::measureIn(look.font)), {r.left, r.top},
                       look.font);
    }

    std::string caption;
    Look look;
    // Not owned. Buttons enter and leave by themselves in their constructor and destructor, and
    // their order of creation is the order the arrow keys follow.
    std::vector<ControlImpl *> buttons;
};

// A radio button or a check box: a mark at the left, the caption beside it.
class ChoiceImpl : public ControlImpl {
public:
    // The group also becomes the parent, so the bounds count from its corner and the button is
    // hidden along with it. A check box passes a null group.
    ChoiceImpl(ScreenImpl &screen, const std::string &caption, const Rect &bounds, const Look &look, bool radio,
               GroupImpl *group)
        : ControlImpl(screen, bounds, true, group)
        , caption(caption)
        , look(look)
        , radio(radio)
        , group(group)
    {
        // The caption serves as the accessible name until setAccessibleName replaces it.
        accessibleName = caption;
        if (group)
            group->buttons.push_back(this);
    }

    ~ChoiceImpl() override
    {
        // Writes to the group's list, so the group's impl must still exist when its buttons are
        // destroyed.
        if (group)
            group->buttons.erase(std::remove(group->buttons.begin(), group->buttons.end(), this), group->buttons.end());
    }

    bool focusable() const override { return true; }

    void paint() const override
    {
        const Rect r = screenRect();
        // The second value is true only while the button is held with the pointer on it, so
        // dragging off it undoes the pressed look before the release.
        const looks::ChoiceState state{checked, held && over, hasFocus(), true};
        const looks::MeasureText measure = web::measureIn(look.font);
        web::paintLook(radio ? looks::radioButton(sizeOf(r), look, caption, state, measure)
                             : looks::checkBox(sizeOf(r), look, caption, state, measure),
                       {r.left, r.top}, look.font);
    }

    // Checking a button in a group first clears the others, which keeps at most one checked.
    // Unchecking touches no other button and can leave the group with none.
    void setChecked(bool value)
    {
        if (value && group) {
            for (ControlImpl *other : group->buttons) {
                // The cast holds because only ChoiceImpl objects add themselves to this list.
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
        // A check box reacts to the space key alone; a radio button ignores space and reacts to
        // the arrow keys.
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
        // Tries the other buttons in turn, wrapping round, and stops at the first one shown. With
        // three buttons, going back from index 0 gives (0 + 3 - 1) % 3 = 2. If no other is shown,
        // nothing changes.
        for (int step = 1; step < count; ++step) {
            auto *next = static_cast<ChoiceImpl *>(buttons[size_t((at + (forwards ? step : count - step)) % count)]);
            if (next->isShown()) {
                // An arrow key both checks the button it reaches and moves the focus there.
                next->setChecked(true);
                next->control->setFocus();
                return;
            }
        }
    }

    void mousePressed(Point) override
    {
        held = true;
        over = true;
        invalidate();
    }

    void mouseMoved(Point, bool inside) override
    {
        // Repaints only when the pointer crosses the edge during a press, not on every move.
        if (held && inside != over) {
            over = inside;
            invalidate();
        }
    }

    void mouseReleased(Point, bool inside) override
    {
        // Cleared before the position is checked, so a release outside also ends the pressed look,
        // but leaves the checked state alone.
        held = false;
        invalidate();
        if (!inside)
            return;
        // Clicking a checked radio button keeps it checked; only a check box toggles.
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
    // The left button went down on it and is held, and the pointer is over it.
    bool held = false;
    // Means something only while held is set: it starts true with the press and then follows the
    // pointer.
    bool over = false;
};

} // namespace

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<EditImpl>(implOf(owner), bounds, look))
{
}

EditBox::~EditBox() = default;

std::string EditBox::text() const { return static_cast<EditImpl &>(implOf(*this)).content; }

// Works on a read-only field too, since that flag stops only keys.
void EditBox::setText(const std::string &text)
{
    auto &d = static_cast<EditImpl &>(implOf(*this));
    // Converted before the comparison, so setting "abc" in an upper-case field that holds "ABC"
    // counts as no change and keeps the selection.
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
    // Converts the text already there. Switching the mode off later does not bring the former
    // letters back.
    if (upper)
        setText(d.content);
}

bool EditBox::isReadOnly() const { return static_cast<EditImpl &>(implOf(*this)).readOnly; }

void EditBox::setReadOnly(bool readOnly)
{
    static_cast<EditImpl &>(implOf(*this)).readOnly = readOnly;
    // The caret depends on this flag, so the field has to be redrawn.
    implOf(*this).invalidate();
}

bool EditBox::hasFrame() const { return static_cast<EditImpl &>(implOf(*this)).framed; }

void EditBox::setFrame(bool frame)
{
    static_cast<EditImpl &>(implOf(*this)).framed = frame;
    // The frame also shifts the text, because the inset grows by the width of the edge.
    implOf(*this).invalidate();
}

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<MemoImpl>(implOf(owner), bounds, look))
{
}

MemoBox::~MemoBox() = default;

// Replaces the whole content and repaints without comparing old and new.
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

// Returns the first checked button in order of creation, or null when none is checked.
RadioButton *GroupBox::checkedButton() const
{
    for (ControlImpl *button : static_cast<GroupImpl &>(implOf(*this)).buttons) {
        // Only radio buttons are given a group, so each control in the list is a RadioButton.
        if (static_cast<ChoiceImpl *>(button)->checked)
            return static_cast<RadioButton *>(button->control);
    }
    return nullptr;
}

// Screen, look and parent all come from the group, which must therefore be built first.
RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), std::make_unique<ChoiceImpl>(implOf(group.screen()), caption, bounds, group.look(), true,
                                                           &static_cast<GroupImpl &>(implOf(group))))
    , m_group(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return static_cast<ChoiceImpl &>(implOf(*this)).checked; }

// Passing true also unchecks the other buttons of the group, as a click does.
void RadioButton::setChecked(bool checked) { static_cast<ChoiceImpl &>(implOf(*this)).setChecked(checked); }

// Shares its impl with the radio button; with no group, checking it affects no other control.
CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<ChoiceImpl>(implOf(owner), caption, bounds, look, false, nullptr))
{
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const { return static_cast<ChoiceImpl &>(implOf(*this)).checked; }

void CheckBox::setChecked(bool checked) { static_cast<ChoiceImpl &>(implOf(*this)).setChecked(checked); }

} // namespace platform
