// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/groupbox.h"

#include "platform/qt/accessible.h"
#include "platform/qt/checkablebutton.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/screenimpl.h"

#include <QGroupBox>
#include <QPainter>

namespace platform {

namespace {

// Drawn as the shared look of a group box; the style's group box puts its caption above a
// frame in theme colours.
class EtchedGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The base class's paintEvent is left uncalled, so nothing of the style's own frame or caption
    // appears. Size, title, font and the two palette colours are read afresh at each paint, so a
    // resize or a new palette needs nothing stored here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The same font must serve the painter and measureIn below: the drawing is laid out from
        // measured widths, while paintLook writes texts in whatever font the painter holds.
        painter.setFont(font());
        Look look;
        look.text = fromQColor(palette().color(QPalette::WindowText));
        look.background = fromQColor(palette().color(QPalette::Window));
        paintLook(painter, looks::groupBox({width(), height()}, look, fromQString(title()), measureIn(font())));
    }
};

QGroupBox *makeGroup(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
{
    auto *group = new EtchedGroupBox(toQString(caption), implOf(owner).widget());
    // Said without the spaces that pad the caption on screen.
    applyDescription(*group, accessible::groupBox(caption, true));
    group->setGeometry(toQRect(bounds));
    applyLook(group, look);
    return group;
}

// The radio button is a child of the group's widget, so bounds count from the group's top-left
// corner: left 10 in a group at left 100 shows at 110 on the screen.
LookRadioButton *makeRadio(GroupBox &group, const std::string &caption, const Rect &bounds)
{
    auto *button = new LookRadioButton(toQString(caption), implOf(group).widget());
    button->setGeometry(toQRect(bounds));
    applyLook(button, group.look());
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// The base is built before m_look, so makeGroup has to be handed the look parameter and cannot
// read the member.
GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeGroup(owner, caption, bounds, look)))
    , m_look(look)
{
}

GroupBox::~GroupBox() = default;

// The group keeps no list of its buttons: it walks all the screen's controls and returns the first
// checked radio button that belongs to it, or nullptr when none is checked.
RadioButton *GroupBox::checkedButton() const
{
    for (Control *control : implOf(screen()).allControls()) {
        auto *radio = dynamic_cast<RadioButton *>(control);
        // Groups are compared by address, so a checked button of another group on the same screen
        // is passed over.
        if (radio && &radio->group() == this && radio->isChecked())
            return radio;
    }
    return nullptr;
}

// Only a reference to the group is kept, so the group has to outlive its radio buttons.
RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), std::make_unique<WidgetControlImpl>(makeRadio(group, caption, bounds)))
    , m_group(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return checkable(*this)->isChecked(); }
void RadioButton::setChecked(bool checked) { checkable(*this)->setChecked(checked); }

} // namespace platform
