// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/unit1.h"

#include "game/layouthint.h"
#include "game/spoken.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/announce.h"
#include "platform/editbox.h"
#include "platform/eventdispatch.h"
#include "platform/groupbox.h"
#include "platform/checkbox.h"
#include "platform/keyboardlayout.h"
#include "platform/label.h"
#include "platform/mediaplayer.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/random.h"
#include "platform/shape.h"
#include "platform/tickcounter.h"

#include <algorithm>
#include <string>

namespace {

using platform::Colour;
using platform::Look;
using platform::Point;
using platform::Rect;

// Letters are single-byte code page 1251 characters: A–Y are 65–89, А–Я are 192–223.
std::string letterFromCode(int code)
{
    // Codes below 192 come from the Latin range here, and ASCII characters are already valid
    // one-byte UTF-8.
    if (code < 192)
        return std::string(1, char(code));
    // А–Я are U+0410–U+042F, two bytes in UTF-8.
    const int codePoint = 0x0410 + (code - 192);
    // Code 223 gives U+042F: the upper bits make 0xD0 and the low six 0xAF, which is "Я" in UTF-8.
    return {char(0xC0 | (codePoint >> 6)), char(0x80 | (codePoint & 0x3F))};
}

Look editLook(int fontHeight)
{
    return Look{{"Times New Roman", fontHeight, true}, Colour{0xFF, 0xFF, 0xFF}, Colour{0x00, 0x00, 0x00}};
}

} // namespace

// Only a reference to the clock is kept, so it must outlive the screen.
TForm1::TForm1(platform::MidiBackendFactory music, const platform::Clock &clock) : m_clock(clock)
{
    Image1 = std::make_unique<platform::Picture>(*this, "game_attacker.jpg", Point{0, 0});
    Image2 = std::make_unique<platform::Picture>(*this, "game_defender.jpg", Point{504, 0});
    Image3 = std::make_unique<platform::Picture>(*this, "game_planet.jpg", Point{520, 320});
    Shape1 = std::make_unique<platform::Shape>(*this, Rect{280, 224, 17, 17});
    Shape1->setBrushColour(Colour{0xFF, 0x00, 0x00});
    Shape1->setPenColour(Colour{0x00, 0x00, 0x00});
    Shape1->hide();

    SpeedButton1 = std::make_unique<platform::PictureButton>(*this, "button_back.bmp", "НАЗАД", Point{32, 515});
    SpeedButton2 = std::make_unique<platform::PictureButton>(*this, "button_start.bmp", "НАЧАТЬ", Point{32, 488});
    SpeedButton3 = std::make_unique<platform::PictureButton>(*this, "button_exit.bmp", "ВЫХОД", Point{32, 544});
    SpeedButton1->setAction([this] { Image4Click(); });
    SpeedButton2->setAction([this] { BitBtn1Click(); });
    SpeedButton3->setAction([this] { Button1Click(); });

    Label1 = std::make_unique<platform::Label>(
        *this, Point{728, 152}, "0", Look{{"Times New Roman", 13, false}, Colour{0xFF, 0xFF, 0xFF}, colour()});

    Edit1 = std::make_unique<platform::EditBox>(*this, Rect{304, 544, 193, 30}, editLook(19));
    // The round's letters are capitals and BitBtn1Click compares the text exactly, so the input
    // has to be in capitals too.
    Edit1->setUpperCase(true);
    Edit1->setAccessibleName("Ввод буквы");
    Edit2 = std::make_unique<platform::EditBox>(*this, Rect{375, 72, 49, 33}, editLook(27));
    Edit2->setReadOnly(true);
    Edit2->setFrame(false);
    Edit2->setAccessibleName("Буква");
    setFocusOrder({Edit1.get(), Edit2.get()});
    Edit1->setFocus();

    MediaPlayer1 = std::make_unique<platform::MediaPlayer>("7.mid", music);
    // The factory may be moved from only at its last use; the line above still needs it whole.
    MediaPlayer2 = std::make_unique<platform::MediaPlayer>("12.mid", std::move(music));

    // Above the buttons, below the ball's path, left of the planet: black sky only. Two short
    // lines leave room for a wider stand-in where the font is missing.
    const Look hintLook{{"Times New Roman", 16, true}, Colour{0xFF, 0xFF, 0x00}, colour()};
    // Both labels stay empty until BitBtn1Click fills them for the chosen letter set.
    layoutHint = std::make_unique<platform::Label>(*this, Point{32, 436}, "", hintLook);
    layoutHintTarget = std::make_unique<platform::Label>(*this, Point{32, 458}, "", hintLook);
    showLayoutHint(false);
}

void TForm1::showLayoutHint(bool show)
{
    layoutHint->setVisible(show);
    layoutHintTarget->setVisible(show);
}

void TForm1::applyLayoutHint(HintChange change)
{
    // Keep must leave the labels as they are, since the round asks twice per step and most answers
    // would otherwise undo an earlier Show.
    if (change != HintChange::Keep)
        showLayoutHint(change == HintChange::Show);
}

// Defined here because the header only forward-declares the widget types, and unique_ptr needs
// them complete to delete them.
TForm1::~TForm1() = default;

void TForm1::FormShow()
{
    // The music box and the level are read at each showing, so a change in the menu takes effect
    // the next time this screen appears.
    if (!Form2->CheckBox1->isChecked())
        return;
    platform::MediaPlayer *player = Form2->RadioButton2->isChecked() ? MediaPlayer1.get() : MediaPlayer2.get();
    player->open();
    player->play();
}

void TForm1::closeRequested() { Button1Click(); }

void TForm1::Image4Click()
{
    switchScreen(this, Form2);
    // Both players are closed because nothing records which one FormShow opened.
    MediaPlayer1->close();
    MediaPlayer2->close();
    Shape1->hide();
    showLayoutHint(false);
}

void TForm1::Button1Click()
{
    // Only the easy-level player is closed here, as intended: the hard one closes as the program ends.
    MediaPlayer1->close();
    closeScreen();
    Form2->closeScreen();
}

// Runs the whole round inside this one call. Key presses reach Edit1 only because Delay dispatches
// events between the ball's steps. The round ends at the first miss or once the hits reach the
// menu's letter count; a count of 0 skips the loop.
void TForm1::BitBtn1Click()
{
    int hits = 0;
    // The ball takes 161 steps per letter, so the player has about 3.2 seconds at 20 ms a step and
    // about 1.6 at 10 ms.
    int stepWait = 20;
    if (Form2->RadioButton1->isChecked())
        stepWait = 10;
    int letterSpan = 25;
    int letterBase = 65;
    if (Form2->RadioButton3->isChecked()) {
        letterSpan = 32;
        letterBase = 192;
    }
    LayoutHintRule hintRule(letterBase == 192 ? platform::Script::Cyrillic : platform::Script::Latin);
    const std::string hint = hintRule.text();
    // Splits at the last " на ", and the + 1 skips its leading space so the second line starts
    // with "на". Without a match both labels get the whole text, because npos + 1 wraps to 0.
    const size_t lineBreak = hint.rfind(" на ");
    layoutHint->setText(hint.substr(0, lineBreak));
    layoutHintTarget->setText(hint.substr(lineBreak + 1));
    // Gives the rule its starting layout, so that later calls react only to changes.
    applyLayoutHint(hintRule.layoutIs(platform::activeLayoutScript()));

    while (Form2->letterCount() > hits) {
        Label1->setText(std::to_string(hits + 1));
        // Events still run during the round, so a visible Start button could begin a second round
        // inside this one.
        SpeedButton2->hide();
        Edit1->clear();
        // A miss leaves the shape as a black 200-pixel disk, so size and colour are restored for
        // each letter.
        Shape1->setHeight(17);
        Shape1->setWidth(17);
        Shape1->show();
        Shape1->setBrushColour(Colour{0xFF, 0x00, 0x00});
        platform::randomize();
        const std::string letter = letterFromCode(letterBase + platform::random(letterSpan));
        Edit2->setText(letter);
        // Said as soon as shown, cutting short the last announcement.
        platform::announce(hits > 0 ? spokenLetterAfterHit(letter) : spokenLetter(letter));

        bool hit = false;
        for (int step = 200; step <= 360 && !hit; ++step) {
            // Two pixels right for each one down: from (300, 200) at step 200 to (620, 360) at
            // step 360.
            Shape1->setLeft(2 * step - 100);
            Shape1->setTop(step);
            Delay(stepWait);
            // The hint looks at what arrived and at the layout; the comparison is untouched.
            const std::string typed = Edit1->text();
            applyLayoutHint(hintRule.typed(typed));
            // Asked after the typed text, so a change of layout in the same step has the last word
            // on the hint.
            applyLayoutHint(hintRule.layoutIs(platform::activeLayoutScript()));
            // The box must hold exactly the one letter. Anything else is erased and the ball flies
            // on, so a wrong key costs no more than the current step.
            if (typed == letter)
                hit = true;
            else
                Edit1->clear();
        }

        if (!hit) {
            // The ball becomes a black disk over the planet and the round ends at once.
            Shape1->setBrushColour(colour());
            Shape1->setLeft(520);
            Shape1->setTop(300);
            Shape1->setHeight(200);
            Shape1->setWidth(200);
            SpeedButton2->show();
            platform::announce(spokenMiss(hits));
            break;
        }

        // Laser: two dashed yellow lines from the guns to the ball, then painted out black.
        platform::DrawingSurface &surface = canvas();
        // The lines end 4 and 13 pixels into the 17-pixel ball. After a hit at step 250 the ball
        // is at (400, 250), so they end at (404, 254) and (413, 263).
        surface.setPenStyle(platform::PenStyle::Dash);
        surface.setPenWidth(1);
        surface.setPenColour(Colour{0xFF, 0xFF, 0x00});
        surface.moveTo(536, 160);
        surface.lineTo(Shape1->left() + 4, Shape1->top() + 4);
        surface.moveTo(544, 166);
        surface.lineTo(Shape1->left() + 13, Shape1->top() + 13);
        Delay(20);
        // Painting out works only with the same end points, so the ball must not move between the
        // two passes.
        surface.setPenColour(colour());
        surface.moveTo(536, 160);
        surface.lineTo(Shape1->left() + 4, Shape1->top() + 4);
        surface.moveTo(544, 166);
        surface.lineTo(Shape1->left() + 13, Shape1->top() + 13);
        ++hits;
        // Only the last hit is announced here; earlier ones are spoken together with the next
        // letter.
        if (Form2->letterCount() == hits) {
            Shape1->hide();
            platform::announce(spokenRoundCleared(hits));
        }
    }
    // Reached after a miss as well as after a cleared round, so no hint outlasts its round.
    showLayoutHint(false);
    SpeedButton2->show();
}

void TForm1::Delay(int ms)
{
    // Sleeps between events instead of polling; the fine clock keeps the truncated
    // tick count from ending a wait up to a millisecond early.
    const int64_t fineStart = m_clock.nanoseconds();
    // The unsigned difference from this start stays right when the tick count wraps: from
    // 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t start = m_clock.milliseconds();
    // Runs before the first time check, so even Delay(0) handles the events already waiting.
    platform::dispatchPendingEvents();
    for (;;) {
        const uint32_t elapsed = m_clock.milliseconds() - start;
        const int64_t remainingNs = int64_t(ms) * 1000000 - (m_clock.nanoseconds() - fineStart);
        // Both clocks must agree that the time is up.
        if (int64_t(elapsed) >= int64_t(ms) && remainingNs <= 0)
            return;
        const int64_t remainingTicks = int64_t(ms) - int64_t(elapsed);
        // Takes the longer remainder, with nanoseconds rounded up: if the ticks are done but
        // 600000 ns are left, it waits 1 ms. The minimum of 1 keeps a negative remainder from
        // turning into a huge unsigned wait.
        const int64_t remainingMs = std::max<int64_t>({remainingTicks, (remainingNs + 999999) / 1000000, 1});
        platform::dispatchEventsWithin(static_cast<uint32_t>(remainingMs));
    }
}
