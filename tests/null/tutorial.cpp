// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tutorial screen over the null backend: its text, where its parts sit, that nothing on it
// takes the focus by Tab, and the way back.

#include "nullfixture.h"

#include "platform/picture.h"

#include <doctest/doctest.h>

// Looks at Form3 first at rest, comparing its text and the bounds of its parts with fixed values,
// and then in use, sending keys and clicks and reading back focus, visibility and the menu's
// settings. The later cases go through Form2 and Form1 as well, which are shared and keep their
// state between cases, so the last one restores the settings it changed.
TEST_CASE("the instructions are verbatim, in their box")
{
    setUpScreens();
    // The whole list is compared exactly: line breaks, double and trailing spaces and spelling all
    // count, so a change to the screen's text needs the same change here.
    const std::vector<std::string> expected = {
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
    CHECK(Form3->Memo1->lines() == expected);
    CHECK(Form3->Memo1->geometry() == platform::Rect{376, 128, 417, 281});
    CHECK(Form3->Memo1->keepsSelectionVisible());
}

TEST_CASE("each picture and the button sit in their places, the frame under the whole screen")
{
    setUpScreens();
    struct Place {
        const platform::Control *control;
        platform::Rect bounds;
    };
    // The frame's expected size is read from the form and so follows its client area; the other
    // bounds are fixed numbers, as left, top, width and height.
    const Place places[] = {
        {Form3->Image2.get(), {0, 0, Form3->clientWidth(), Form3->clientHeight()}},
        {Form3->Image1.get(), {16, 96, 350, 248}},
        {Form3->Image4.get(), {32, 352, 140, 140}},
        {Form3->Image5.get(), {208, 352, 140, 140}},
        {Form3->SpeedButton1.get(), {302, 536, 196, 24}},
    };
    for (const Place &place : places) {
        const platform::Rect bounds = place.control->geometry();
        // The table has no names, so the captured bounds identify the control that failed.
        CAPTURE(bounds.left);
        CAPTURE(bounds.top);
        CAPTURE(bounds.width);
        CAPTURE(bounds.height);
        CHECK(bounds == place.bounds);
    }
    // The frame is stretched over the client area, unlike the one on the menu, which keeps its own
    // size.
    CHECK(Form3->Image2->isStretched());
    CHECK(Form3->Image2->fillsClientArea());
    CHECK_FALSE(Form3->Image1->isStretched());
}

TEST_CASE("Tab takes the focus to nothing on the tutorial, and a click on the button does not either")
{
    setUpScreens();
    switchScreen(Form2, Form3);
    // Both directions are tried, since a control could be reached by one and missed by the other.
    for (const null::Key key : {null::Key::Tab, null::Key::BackTab}) {
        null::pressKey(key);
        CHECK_FALSE(Form3->Memo1->hasFocus());
        CHECK_FALSE(Form3->SpeedButton1->hasFocus());
    }
    // Press and release are sent apart so that the focus can be read while the button is still
    // held down; the point 10, 10 lies well inside its 196 by 24 pixels.
    null::pressOn(*Form3->SpeedButton1, {10, 10});
    CHECK_FALSE(Form3->SpeedButton1->hasFocus());
    null::releaseOn(*Form3->SpeedButton1, {10, 10});
    // The release completes the click, and that brings the menu back.
    CHECK(Form2->isVisible());
    CHECK_FALSE(Form3->isVisible());
}

TEST_CASE("the way through the tutorial and the game screen keeps the settings")
{
    setUpScreens();
    // Hard, Latin and 12 all differ from the defaults, so a setting lost on the way cannot pass
    // unnoticed.
    chooseSettings(true, true, "12");
    null::click(*Form2->SpeedButton3);
    CHECK(Form3->isVisible());
    CHECK_FALSE(Form2->isVisible());
    // SpeedButton1 exists on all three forms: here and on Form1 it leads to the menu, on Form2 to
    // the game screen.
    null::click(*Form3->SpeedButton1);
    CHECK(Form2->isVisible());
    CHECK_FALSE(Form3->isVisible());
    null::click(*Form2->SpeedButton1);
    CHECK(Form1->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK_FALSE(Form3->isVisible());
    // The settings are read while the menu is hidden, as they stand when the game screen is in
    // front.
    CHECK(Form2->RadioButton1->isChecked());
    CHECK(Form2->RadioButton4->isChecked());
    CHECK(Form2->letterCount() == 12);
    null::click(*Form1->SpeedButton1);
    CHECK(Form2->isVisible());
    CHECK_FALSE(Form1->isVisible());
    // Puts the defaults back, because the forms outlive this case.
    chooseSettings(false, false, "30");
}
