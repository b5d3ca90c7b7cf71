// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/unit2.h"

#include "game/starfield.h"
#include "game/unit1.h"
#include "shell/screens.h"
#include "tutorial/unit3.h"

#include "platform/checkbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/spinfield.h"

#include <string>
#include <vector>

namespace {

using platform::Colour;
using platform::Look;
using platform::Point;
using platform::Rect;

constexpr Colour yellow{0xFF, 0xFF, 0x00};
constexpr Colour black{0x00, 0x00, 0x00};

// Each string is one line of Memo1, so the text is broken by hand; three leading spaces open a
// paragraph.
const std::vector<std::string> description = {
    "   Клавиатурный тренажер поможет вам быстро ",
    "и качественно самостоятельно освоить  ",
    "клавиатуру.  Вам  не придется выполнять ",
    "какие-либо  упражнения, вы будете играть и ",
    "осваивать слепой десятипальцевый метод. ",
    "   Исходный код тренажера открыт: ищите ",
    "проект korvalen на github.com. ",
    "   Теперь тренажер поддерживает и кириллицу.",
};

} // namespace

// Builds the whole menu and sets its starting choices. The game screen later reads these widgets
// directly through Form2, so their state is the only record of the settings.
TForm2::TForm2(platform::Bell *bell)
{
    const Look timesYellow{{"Times New Roman", 13, false}, yellow, black};
    Image1 = std::make_unique<platform::Picture>(*this, "menu_frame.jpg");
    Image1->setFillsClientArea(true);
    Label1 = std::make_unique<platform::Label>(*this, Point{200, 400}, "Количество букв", timesYellow);
    Image5 = std::make_unique<platform::Picture>(*this, "menu_alien.bmp", Point{472, 152});

    SpeedButton1 = std::make_unique<platform::PictureButton>(*this, "button_next.bmp", "ДАЛЬШЕ", Point{464, 344});
    SpeedButton2 = std::make_unique<platform::PictureButton>(*this, "button_exit.bmp", "ВЫХОД", Point{464, 424});
    SpeedButton3 = std::make_unique<platform::PictureButton>(*this, "button_tutorial.bmp", "УЧЕБНИК", Point{464, 384});
    // The numbers do not match between buttons and handlers: SpeedButton1 (next) runs
    // Button2Click, while SpeedButton2 (exit) runs Button1Click.
    SpeedButton1->setAction([this] { Button2Click(); });
    SpeedButton2->setAction([this] { Button1Click(); });
    SpeedButton3->setAction([this] { Image4Click(); });

    SpinEdit1 = std::make_unique<platform::SpinField>(*this, Rect{304, 400, 41, 22},
                                                      Look{{"MS Sans Serif", 11, false}, yellow, black}, bell);
    // The starting round length, which letterCount reads back as a number.
    SpinEdit1->setText("30");
    SpinEdit1->setAccessibleName("Количество букв");

    Memo1 = std::make_unique<platform::MemoBox>(*this, Rect{144, 160, 313, 153},
                                                Look{{"MS Sans Serif", 13, false}, yellow, black});
    Memo1->setKeepsSelectionVisible(false);
    Memo1->setLines(description);

    GroupBox1 = std::make_unique<platform::GroupBox>(*this, " Ваш уровень ", Rect{152, 320, 129, 65}, timesYellow);
    // RadioButton2 is the easy level although it stands first. The game screen tests both members
    // by name: RadioButton2 picks the tune and RadioButton1 the faster ball, so swapping them
    // would reverse the levels.
    RadioButton2 = std::make_unique<platform::RadioButton>(*GroupBox1, "Легко", Rect{16, 16, 57, 17});
    RadioButton1 = std::make_unique<platform::RadioButton>(*GroupBox1, "Трудно", Rect{16, 40, 65, 17});
    RadioButton2->setChecked(true);

    GroupBox2 = std::make_unique<platform::GroupBox>(*this, " Набор символов ", Rect{288, 320, 129, 65}, timesYellow);
    // A round checks only this button; when it is not set, the letters are Latin.
    RadioButton3 = std::make_unique<platform::RadioButton>(*GroupBox2, "Кириллица", Rect{8, 16, 113, 17});
    RadioButton4 = std::make_unique<platform::RadioButton>(*GroupBox2, "Латиница", Rect{8, 40, 113, 17});
    RadioButton3->setChecked(true);

    CheckBox1
        = std::make_unique<platform::CheckBox>(*this, "Использовать музыку", Rect{200, 432, 145, 17}, timesYellow);
    // TForm1::FormShow reads this box, so a change made here takes effect the next time the game
    // screen is shown.
    CheckBox1->setChecked(true);

    // Focus order: count, level, character set, music; the description is skipped.
    setFocusOrder({SpinEdit1.get(), GroupBox1.get(), GroupBox2.get(), CheckBox1.get()});
    SpinEdit1->setFocus();
}

TForm2::~TForm2() = default;

// Reads the field live. A running round calls this before each letter and after each hit, so a
// changed value would move the round's end.
int TForm2::letterCount() const { return SpinEdit1->value(); }

void TForm2::Button2Click()
{
    // The switch comes first because the stars go straight onto the game screen's surface and are
    // not kept anywhere; stars drawn before it could be lost when the screen is painted.
    switchScreen(this, Form1);
    drawStarField(*Form1);
}

void TForm2::Image4Click() { switchScreen(this, Form3); }

void TForm2::Button1Click()
{
    // Closes the game screen along with the menu, the same pair that the game screen's own exit
    // button closes.
    Form1->closeScreen();
    closeScreen();
}
