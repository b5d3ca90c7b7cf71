// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tutorial/unit3.h"

#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"

// Lays out a fixed tutorial page of pictures, a button and a text box, all built once in the
// constructor and owned by the form. The text is a static list handed to the box during
// construction, so it must be initialised before a form is created. Both ways out go through
// Form2, which therefore has to exist by then: the button switches to it, while a close request is
// passed on to it.
const std::vector<std::string> TForm3::instructions = {
    "Ваша задача - поставить пальцы левой руки  на четыре крайние буквы ",
    "основного ряда. Найти их нетрудно. На буквах а и о (русских) или f и j (латиница) ",
    "есть точечки. Иногда проиводители клавиатур вместо точек (пупырышек) ставят ",
    "рисочки.",
    "Эти рисочки помогают определить исходную позицию:",
    "  а - указательный;",
    "  в - средний;",
    "  ы - безымянный;",
    "  ф - мизинец.",
    "ФЫВА, если читать слева направо, АВЫФ, если читать справа налево.",
    "Пальцы правой руки поставьте так:",
    "  о - указательный;",
    "  л - средний;",
    "  д - безымяный; ",
    "  ж - мизинец.",
    "ОЛДЖ.",
    "Пятьдесят процентов успеха зависит именно от правильной постановке рук, от ",
    "того, насколько точно, быстро вы научитесь  ставить пальцы на исходную ",
    "позицию, от умения, не глядя на клавиатуру, находить основную позицию, ",
    "чувствовать ее, ощущать. Вот тут вам пупырышки и помогут.",
};

TForm3::TForm3()
{
    using platform::Point;
    Image2 = std::make_unique<platform::Picture>(*this, "tutorial_frame.jpg");
    Image2->setStretched(true);
    Image2->setFillsClientArea(true);
    Image1 = std::make_unique<platform::Picture>(*this, "tutorial_keyboard.jpg", Point{16, 96});
    Image4 = std::make_unique<platform::Picture>(*this, "tutorial_fingers.jpg", Point{32, 352});
    Image5 = std::make_unique<platform::Picture>(*this, "tutorial_hand.jpg", Point{208, 352});
    SpeedButton1 = std::make_unique<platform::PictureButton>(*this, "button_ok.bmp", "ОКЕЙ", Point{302, 536});
    // The lambda keeps a bare pointer to this form, which is sound because the form owns the
    // button and so outlives it.
    SpeedButton1->setAction([this] { Button1Click(); });

    // The last field takes the form's own colour, so the text box blends into the screen behind
    // it.
    const platform::Look look{{"MS Sans Serif", 11, false}, platform::Colour{0xFF, 0xFF, 0x00}, colour()};
    Memo1 = std::make_unique<platform::MemoBox>(*this, platform::Rect{376, 128, 417, 281}, look);
    Memo1->setKeepsSelectionVisible(true);
    Memo1->setLines(instructions);
}

// Defined here because the header only forward-declares the picture, button and memo classes, and
// unique_ptr needs their complete types to delete them.
TForm3::~TForm3() = default;

void TForm3::closeRequested() { Form2->closeScreen(); }

void TForm3::Button1Click() { switchScreen(this, Form2); }
