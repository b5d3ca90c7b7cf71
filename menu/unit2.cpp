#include "menu/unit2.h"

#include "game/starfield.h"
#include "game/unit1.h"
#include "shell/screens.h"
#include "tutorial/unit3.h"

#include "platform/fonts.h"
#include "platform/imagedecoder.h"
#include "platform/intconv.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/spinfield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString msSansSerif = QStringLiteral("MS Sans Serif");

const QStringList description = {
    QStringLiteral("   Клавиатурный тренажер поможет вам быстро "),
    QStringLiteral("и качественно самостоятельно освоить  "),
    QStringLiteral("клавиатуру.  Вам  не придется выполнять "),
    QStringLiteral("какие-либо  упражнения, вы будете играть и "),
    QStringLiteral("осваивать слепой десятипальцевый метод. "),
    QStringLiteral("   Исходный код тренажера открыт: ищите "),
    QStringLiteral("проект korvalen на github.com. "),
    QStringLiteral("   Теперь тренажер поддерживает и кириллицу."),
};

// Yellow text on black, for the controls that are windows of their own.
void paintYellowOnBlack(QWidget *widget, const QFont &font)
{
    QPalette colours = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        colours.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, QColor(0xFF, 0xFF, 0x00));
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
    widget->setFont(font);
}

// Indicators drawn in the menu's yellow, so they show on black.
const QString indicatorStyle = QStringLiteral(
    "QRadioButton, QCheckBox { color: #ffff00; background: #000000; }"
    "QRadioButton::indicator, QCheckBox::indicator {"
    " width: 9px; height: 9px; border: 1px solid #b8a800; background: #000000; }"
    "QRadioButton::indicator { border-radius: 5px; }"
    "QRadioButton::indicator:checked {"
    " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.4, fy:0.4,"
    " stop:0 #ffffb0, stop:0.5 #ffff00, stop:1 #604800); }"
    "QCheckBox::indicator:checked { padding: 2px; background-clip: content; background-color: #ffff00; }");

QRadioButton *makeRadioButton(QGroupBox *group, const QString &caption, const QRect &bounds)
{
    auto *button = new QRadioButton(caption, group);
    button->setGeometry(bounds);
    return button;
}

} // namespace

TForm2::TForm2(QWidget *parent) : Screen(parent)
{
    Image1 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/menu_frame.jpg")));
    Image1->setFillsClientArea(true);
    Label1 = std::make_unique<platform::Label>(this, QPoint(200, 400), QStringLiteral("Количество букв"),
                                               platform::pixelFont(timesNewRoman, 13), QColor(0xFF, 0xFF, 0x00));
    Image5 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/menu_alien.bmp")),
                                                 QPoint(472, 152));

    SpeedButton1 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_next.bmp")),
                                               QStringLiteral("ДАЛЬШЕ"), QPoint(464, 344));
    SpeedButton2 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_exit.bmp")),
                                               QStringLiteral("ВЫХОД"), QPoint(464, 424));
    SpeedButton3 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_tutorial.bmp")),
                                               QStringLiteral("УЧЕБНИК"), QPoint(464, 384));
    SpeedButton1->setAction([this] { Button2Click(); });
    SpeedButton2->setAction([this] { Button1Click(); });
    SpeedButton3->setAction([this] { Image4Click(); });

    SpinEdit1 = new platform::SpinField(this);
    SpinEdit1->setGeometry(304, 400, 41, 22);
    paintYellowOnBlack(SpinEdit1, platform::pixelFont(msSansSerif, 11));
    SpinEdit1->setText(QStringLiteral("30"));
    SpinEdit1->editor()->setAccessibleName(QStringLiteral("Количество букв"));

    Memo1 = new platform::MemoBox(this);
    Memo1->setGeometry(144, 160, 313, 153);
    paintYellowOnBlack(Memo1, platform::pixelFont(msSansSerif, 13));
    Memo1->setKeepsSelectionVisible(false);
    Memo1->setLines(description);

    const QFont groupFont = platform::pixelFont(timesNewRoman, 13);
    GroupBox1 = new QGroupBox(QStringLiteral(" Ваш уровень "), this);
    GroupBox1->setGeometry(152, 320, 129, 65);
    paintYellowOnBlack(GroupBox1, groupFont);
    RadioButton2 = makeRadioButton(GroupBox1, QStringLiteral("Легко"), QRect(16, 16, 57, 17));
    RadioButton1 = makeRadioButton(GroupBox1, QStringLiteral("Трудно"), QRect(16, 40, 65, 17));
    RadioButton2->setChecked(true);

    GroupBox2 = new QGroupBox(QStringLiteral(" Набор символов "), this);
    GroupBox2->setGeometry(288, 320, 129, 65);
    paintYellowOnBlack(GroupBox2, groupFont);
    RadioButton3 = makeRadioButton(GroupBox2, QStringLiteral("Кириллица"), QRect(8, 16, 113, 17));
    RadioButton4 = makeRadioButton(GroupBox2, QStringLiteral("Латиница"), QRect(8, 40, 113, 17));
    RadioButton3->setChecked(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Использовать музыку"), this);
    CheckBox1->setGeometry(200, 432, 145, 17);
    paintYellowOnBlack(CheckBox1, groupFont);
    CheckBox1->setChecked(true);

    // Only on the buttons: a style sheet over the whole screen would override the
    // palettes of the count field and the description.
    for (QWidget *holder : {static_cast<QWidget *>(GroupBox1), static_cast<QWidget *>(GroupBox2),
                            static_cast<QWidget *>(CheckBox1)})
        holder->setStyleSheet(indicatorStyle);

    SpinEdit1->setFocus();
}

TForm2::~TForm2() = default;

int TForm2::letterCount() const
{
    return platform::strToIntDef(SpinEdit1->text(), 0);
}

bool TForm2::focusNextPrevChild(bool next)
{
    // The description is no stop.
    const std::array<QWidget *, 4> stops = {SpinEdit1, GroupBox1, GroupBox2, CheckBox1};
    const QWidget *focused = focusWidget();
    const auto current = std::find_if(stops.begin(), stops.end(), [focused](QWidget *stop) {
        return focused && (stop == focused || stop->isAncestorOf(focused));
    });
    const int count = int(stops.size());
    int index = current == stops.end() ? (next ? -1 : count) : int(current - stops.begin());
    index = (index + (next ? 1 : -1) + count) % count;

    QWidget *target = stops[index];
    if (auto *group = qobject_cast<QGroupBox *>(target)) {
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        const auto checked = std::find_if(buttons.begin(), buttons.end(),
                                          [](const QRadioButton *button) { return button->isChecked(); });
        target = checked != buttons.end() ? *checked : buttons.value(0, nullptr);
    }
    if (target)
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm2::Button2Click()
{
    switchScreen(this, Form1);
    drawStarField(*Form1);
}

void TForm2::Image4Click()
{
    switchScreen(this, Form3);
}

void TForm2::Button1Click()
{
    Form1->closeScreen();
    closeScreen();
}
