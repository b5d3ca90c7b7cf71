// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/groupbox.h"

#include "platform/qt/checkablebutton.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>

namespace platform {

namespace {

constexpr int groupCaptionLeft = 8;

// Drawn as a classic Windows group box: an etched frame in fixed greys whose top edge runs
// at the caption's middle height, broken near its left end by the caption on the group's
// background. The style's group box puts its caption above a frame in theme colours.
class EtchedGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor background = palette().color(QPalette::Window);
        painter.fillRect(rect(), background);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        const QRect shadow(0, top, width() - 1, height() - top - 1);
        painter.setPen(QColor(0xFF, 0xFF, 0xFF));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(shadow.translated(1, 1).adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(shadow.adjusted(0, 0, -1, -1));

        if (title().isEmpty())
            return;
        const QRect caption(groupCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
        painter.fillRect(caption, background);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
};

QGroupBox *makeGroup(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
{
    auto *group = new EtchedGroupBox(toQString(caption), implOf(owner).widget());
    group->setGeometry(toQRect(bounds));
    applyLook(group, look);
    return group;
}

LookRadioButton *makeRadio(GroupBox &group, const std::string &caption, const Rect &bounds)
{
    auto *button = new LookRadioButton(toQString(caption), implOf(group).widget());
    button->setGeometry(toQRect(bounds));
    applyLook(button, group.look());
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeGroup(owner, caption, bounds, look)))
    , m_look(look)
{
}

GroupBox::~GroupBox() = default;

RadioButton *GroupBox::checkedButton() const
{
    for (Control *control : implOf(screen()).allControls()) {
        auto *radio = dynamic_cast<RadioButton *>(control);
        if (radio && &radio->group() == this && radio->isChecked())
            return radio;
    }
    return nullptr;
}

RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), std::make_unique<WidgetControlImpl>(makeRadio(group, caption, bounds)))
    , m_group(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return checkable(*this)->isChecked(); }
void RadioButton::setChecked(bool checked) { checkable(*this)->setChecked(checked); }

} // namespace platform
