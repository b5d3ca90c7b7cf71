// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/groupbox.h"

#include "platform/win32/choice.h"
#include "platform/win32/lookpainter.h"

#include <algorithm>

namespace platform {

namespace {

// Shows a group box as a native window painted with the shared look, and radio buttons as child
// windows inside it. The group's implementation keeps a list of its buttons, which each button
// joins on construction and leaves on destruction. A click goes through the public setChecked,
// which walks that list to uncheck the others. Because a button reaches into the group even in its
// destructor, the group must outlive its buttons.
const wchar_t *groupClass()
{
    static const wchar_t *name = win32::controlClass(L"KorvalenGroup");
    return name;
}

// Drawn as the shared look of a group box.
class GroupBoxImpl : public WindowImpl {
public:
    // WS_CLIPCHILDREN keeps the group's own painting off the buttons inside it, and
    // WS_EX_CONTROLPARENT lets dialog navigation reach them.
    GroupBoxImpl(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
        : WindowImpl(owner, nullptr, groupClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds, look, caption)
    {
        rescale(implOf(owner).dpi);
    }

    // A group box never takes the focus itself: its buttons do.
    void setFocus() override { }
    bool hasFocus() const override { return false; }
    HWND focusWindow() const override { return nullptr; }

    bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_ERASEBKGND:
        case WM_PAINT:
            return paintMessage(msg, result);
        case WM_SETTEXT:
            // The original procedure gets the text first, since paint reads the caption back from
            // the window; the repaint then shows it.
            result = CallWindowProcW(m_original, window, msg, wp, lp);
            InvalidateRect(window, nullptr, FALSE);
            return true;
        default:
            return false;
        }
    }

    // Not owned; in order of construction.
    std::vector<RadioButton *> buttons;

private:
    void paint(HDC dc) const override
    {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, m_brush); // the edge pixels a scaled drawing may leave
        const UINT dpi = implOf(owner).dpi;
        const int length = GetWindowTextLengthW(window);
        // One place more than the length, for the terminator; the resize to the copied count drops
        // it again. A caption of four letters needs a buffer of five.
        std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
        caption.resize(static_cast<size_t>(GetWindowTextW(window, caption.data(), length + 1)));
        // The look is laid out in 96-dpi pixels and paintLook scales it up again: at 144 dpi a
        // client 300 wide is laid out as 200.
        const looks::Size size{win32::unscaled(client.right, dpi), win32::unscaled(client.bottom, dpi)};
        win32::paintLook(dc, looks::groupBox(size, look, win32::narrow(caption), win32::measureIn(m_font, dpi)),
                         POINT{0, 0}, dpi, m_font);
    }
};

class RadioButtonImpl : public win32::ChoiceImpl {
public:
    RadioButtonImpl(GroupBox &group, RadioButton &button, const std::string &caption, const Rect &bounds)
        : ChoiceImpl(group.screen(), static_cast<GroupBoxImpl &>(implOf(group)).window, Kind::Radio, bounds,
                     group.look(), caption)
        , m_button(button)
    {
    }

protected:
    // Goes through the public button, not this object's own state, so that the group's other
    // buttons are unchecked too.
    void clicked() override { m_button.setChecked(true); }

    // Arrows move the check and the focus to the group's next or previous button.
    bool key(UINT vk) override
    {
        if (vk != VK_UP && vk != VK_DOWN && vk != VK_LEFT && vk != VK_RIGHT)
            return false;
        implOf(owner).arrowInGroup(window, vk);
        return true;
    }

private:
    RadioButton &m_button;
};

// The cast holds because GroupBox's constructor gives Control a GroupBoxImpl.
GroupBoxImpl &groupOf(const GroupBox &group) { return static_cast<GroupBoxImpl &>(implOf(group)); }

} // namespace

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<GroupBoxImpl>(owner, caption, bounds, look))
    , m_look(look)
{
}

GroupBox::~GroupBox() = default;

// Null while no button is checked, which setChecked(false) on the checked one brings about.
RadioButton *GroupBox::checkedButton() const
{
    const auto &buttons = groupOf(*this).buttons;
    const auto at = std::find_if(buttons.begin(), buttons.end(), [](RadioButton *b) { return b->isChecked(); });
    return at == buttons.end() ? nullptr : *at;
}

RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), std::make_unique<RadioButtonImpl>(group, *this, caption, bounds))
    , m_group(group)
{
    groupOf(group).buttons.push_back(this);
}

RadioButton::~RadioButton() { std::erase(groupOf(m_group).buttons, this); }

bool RadioButton::isChecked() const { return static_cast<const RadioButtonImpl &>(implOf(*this)).isChecked(); }

void RadioButton::setChecked(bool checked)
{
    if (checked) {
        // The others are cleared before this one is set, so the group does not pass through a
        // state with two checked. Unchecking a button leaves the others as they are.
        for (RadioButton *other : groupOf(m_group).buttons)
            if (other != this)
                static_cast<RadioButtonImpl &>(implOf(*other)).setChecked(false);
    }
    static_cast<RadioButtonImpl &>(implOf(*this)).setChecked(checked);
}

} // namespace platform
