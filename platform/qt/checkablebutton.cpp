// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/checkablebutton.h"

#include "platform/checkbox.h"
#include "platform/groupbox.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QGroupBox>
#include <QPainter>

namespace platform {

namespace {

constexpr int radioSize = 11;
constexpr int checkSize = 15;
constexpr int captionLeft = 17;

QColor blend(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

} // namespace

void paintCheckable(QAbstractButton &button, bool round)
{
    QPainter painter(&button);
    const QColor background = button.palette().color(QPalette::Window);
    const QColor text = button.palette().color(QPalette::WindowText);
    painter.fillRect(button.rect(), background);

    const int size = round ? radioSize : checkSize;
    const QRect indicator(0, (button.height() - size) / 2, size, size);
    painter.setRenderHint(QPainter::Antialiasing, round);
    painter.setPen(blend(background, text, 0.72));
    painter.setBrush(background);
    if (round)
        painter.drawEllipse(QRectF(indicator).adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawRect(indicator.adjusted(0, 0, -1, -1));
    if (button.isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        if (round)
            painter.drawEllipse(QRectF(indicator).adjusted(2, 2, -2, -2));
        else
            painter.drawRect(indicator.adjusted(3, 3, -3, -3));
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(button.font());
    painter.setPen(text);
    const QRect captionArea = button.rect().adjusted(captionLeft, 0, 0, 0);
    QRect drawn;
    painter.drawText(captionArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, button.text(), &drawn);
    if (button.hasFocus()) {
        QPen dotted(text, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(drawn.adjusted(-2, 0, 1, -1) & button.rect().adjusted(0, 0, -1, -1));
    }
}

// --- GroupBox and RadioButton ---

namespace {

QGroupBox *makeGroup(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
{
    auto *group = new QGroupBox(toQString(caption), implOf(owner).widget());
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

QAbstractButton *checkable(const Control &control)
{
    return static_cast<QAbstractButton *>(implOf(control).widget());
}

} // namespace

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeGroup(owner, caption, bounds, look))), groupLook(look)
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
    , owningGroup(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return checkable(*this)->isChecked(); }
void RadioButton::setChecked(bool checked) { checkable(*this)->setChecked(checked); }

// --- CheckBox ---

namespace {

LookCheckBox *makeCheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
{
    auto *box = new LookCheckBox(toQString(caption), implOf(owner).widget());
    box->setGeometry(toQRect(bounds));
    applyLook(box, look);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

} // namespace

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<WidgetControlImpl>(makeCheckBox(owner, caption, bounds, look)))
{
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const { return checkable(*this)->isChecked(); }
void CheckBox::setChecked(bool checked) { checkable(*this)->setChecked(checked); }

} // namespace platform
