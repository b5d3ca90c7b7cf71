// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The round and the screens as a screen reader's user meets them, over the null backend: what
// the round announces, and each control's accessible description and actions.

#include "nullfixture.h"

#include "game/spoken.h"

#include <doctest/doctest.h>

#include <set>
#include <vector>

namespace {

using platform::accessible::Action;
using platform::accessible::Role;

// Runs rounds and works controls as a user without sight would, then checks the announcements and
// accessible descriptions that result. In the round tests a Ticker callback plays while
// playRound() runs, taking its cue from the announcements and answering through null::typeText.
// The announcements pile up in one list, so those tests clear it after choosing the settings and
// before the round; their counts and indexes depend on that.
std::vector<std::string> said() { return null::announcements(); }

// The letters of a set, as the round draws them.
std::vector<std::string> letters(bool cyrillic)
{
    std::vector<std::string> all;
    // Cyrillic runs from U+0410 to U+042F, which leaves out Ё; Latin stops at Y, as 'A' + 24 is
    // the last.
    for (int i = 0; i < (cyrillic ? 32 : 25); ++i) {
        if (cyrillic) {
            const int code = 0x0410 + i;
            // Two-byte UTF-8: for Ф, 0x0424, the high bits give 0xD0 and the low six give 0xA4.
            all.push_back({char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))});
        } else {
            all.push_back(std::string(1, char('A' + i)));
        }
    }
    return all;
}

} // namespace

TEST_CASE("every letter of a set has a name of its own that leads back to it")
{
    for (const bool cyrillic : {true, false}) {
        CAPTURE(cyrillic);
        std::set<std::string> names;
        for (const std::string &letter : letters(cyrillic)) {
            const std::string name = spokenLetter(letter);
            CAPTURE(letter);
            // A letter handed back unchanged would still lead back to itself, so that is ruled out
            // separately.
            CHECK(name != letter);
            CHECK(letterOfSpokenName(name, cyrillic) == letter);
            names.insert(name);
        }
        // The set drops duplicates, so two letters sharing a name would make it smaller than the
        // alphabet.
        CHECK(names.size() == letters(cyrillic).size());
    }
    CHECK(spokenLetter("Ф") == "эф");
    CHECK(spokenLetter("Й") == "и краткое");
    CHECK(spokenLetter("W") == "дабл-ю");
}

TEST_CASE("a round played by ear: each letter is said when shown, after the hit before it, then the round's end")
{
    for (const bool latin : {false, true}) {
        CAPTURE(latin);
        setUpScreens();
        chooseSettings(false, latin, "3");
        null::clearAnnouncements();
        // How many announcements the player has already dealt with; without it each tick would
        // type the same letter again.
        size_t heard = 0;
        bool saidWhenShown = true;
        {
            // The player types only what was last said, never what the screen shows.
            const Ticker player(3, [&] {
                if (said().size() == heard)
                    return;
                heard = said().size();
                std::string name = said().back();
                // After a hit the next letter follows this prefix, which is cut off by its length
                // in bytes, as size() counts them.
                if (name.starts_with("есть, "))
                    name = name.substr(std::string("есть, ").size());
                const std::string letter = letterOfSpokenName(name, !latin);
                // The closing announcement names no letter, so the player types nothing for it.
                if (letter.empty())
                    return;
                // Once false it stays false, so one late or wrong announcement fails the check
                // after the round.
                saidWhenShown = saidWhenShown && letter == Form1->Edit2->text();
                null::typeText(lowerCase(letter));
            });
            playRound();
        }
        CHECK(saidWhenShown);
        const std::vector<std::string> spoken = said();
        // Three letters give four announcements: the first letter alone, two hits each with the
        // next letter, and the end, which also covers the third hit.
        REQUIRE(spoken.size() == 4);
        CHECK_FALSE(letterOfSpokenName(spoken[0], !latin).empty());
        for (const size_t afterHit : {1, 2}) {
            CAPTURE(spoken[afterHit]);
            REQUIRE(spoken[afterHit].starts_with("есть, "));
            CHECK_FALSE(letterOfSpokenName(spoken[afterHit].substr(std::string("есть, ").size()), !latin).empty());
        }
        CHECK(spoken[3] == "раунд пройден, попаданий: 3");
        // The letter box still holds the last letter after the round, so it can be compared with
        // the last one announced.
        CHECK(spoken[2] == spokenLetterAfterHit(Form1->Edit2->text()));
        CHECK_FALSE(isMissDisk());
    }
}

TEST_CASE("a miss is said with the number of letters hit; a count of 0 says nothing")
{
    setUpScreens();
    chooseSettings(true, false, "5");
    null::clearAnnouncements();
    {
        // The first letter is typed, the second is left to fall.
        const Ticker player(2, [] {
            // The first hit adds a second announcement, so this condition fails from then on and
            // the second letter falls.
            if (null::announcements().size() == 1 && Form1->Edit1->text().empty())
                null::typeText(lowerCase(Form1->Edit2->text()));
        });
        playRound();
    }
    REQUIRE(said().size() == 3);
    CHECK(said()[1] == spokenLetterAfterHit(Form1->Edit2->text()));
    CHECK(said()[2] == "промах, попаданий: 1");
    // The box's name stays the same whatever letter it shows.
    CHECK(null::describe(*Form1->Edit2).name == "Буква");

    Form1->Image4Click();
    chooseSettings(true, false, "0");
    null::clearAnnouncements();
    playRound();
    CHECK(said().empty());
}

TEST_CASE("the menu's controls tell a screen reader their role, name, state and actions")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    // Focus is placed on the count so that the focused state can be seen both set here and unset
    // on the radio button.
    Form2->SpinEdit1->setFocus();
    const auto next = null::describe(*Form2->SpeedButton1);
    CHECK(next.role == Role::PushButton);
    CHECK(next.name == "ДАЛЬШЕ");
    CHECK_FALSE(next.state.focusable);
    CHECK(next.actions == std::vector{Action::Press});

    const auto count = null::describe(*Form2->SpinEdit1);
    CHECK(count.role == Role::SpinBox);
    CHECK(count.name == "Количество букв");
    CHECK(count.value == "30");
    CHECK(count.state.focused);

    const auto level = null::describe(*Form2->GroupBox1);
    CHECK(level.role == Role::Grouping);
    CHECK(level.name == "Ваш уровень");
    const auto easy = null::describe(*Form2->RadioButton2);
    CHECK(easy.role == Role::RadioButton);
    CHECK(easy.name == "Легко");
    CHECK(easy.state.checked);
    CHECK_FALSE(easy.state.focused);

    const auto music = null::describe(*Form2->CheckBox1);
    CHECK(music.role == Role::CheckBox);
    CHECK(music.name == "Использовать музыку");

    const auto description = null::describe(*Form2->Memo1);
    CHECK(description.state.readOnly);
    CHECK(description.state.multiLine);
    // The doubled spaces and the line break are part of the value and must come through unchanged.
    CHECK(description.value.find("клавиатуру.  Вам  не придется выполнять \nкакие-либо") != std::string::npos);
}

TEST_CASE("a screen reader's actions work the controls: Press runs a picture button, steps the count")
{
    setUpScreens();
    chooseSettings(false, false, "30");
    null::doAccessibleAction(*Form2->SpinEdit1, Action::Increase);
    CHECK(Form2->SpinEdit1->text() == "31");
    // Two steps down from 31 end at 29, below the starting 30, so the result cannot be mistaken
    // for an untouched count.
    null::doAccessibleAction(*Form2->SpinEdit1, Action::Decrease);
    null::doAccessibleAction(*Form2->SpinEdit1, Action::Decrease);
    CHECK(Form2->SpinEdit1->text() == "29");
    // The easy level was chosen above, so this press has to change both radio buttons.
    null::doAccessibleAction(*Form2->RadioButton1, Action::Press);
    CHECK(Form2->RadioButton1->isChecked());
    CHECK_FALSE(Form2->RadioButton2->isChecked());
    null::doAccessibleAction(*Form2->CheckBox1, Action::Press);
    CHECK(Form2->CheckBox1->isChecked());
    Form2->CheckBox1->setChecked(false);
    // A button offers no Increase: nothing happens.
    null::doAccessibleAction(*Form2->SpeedButton1, Action::Increase);
    // Had Increase been taken for a press, the menu would already have given way to the game
    // screen.
    CHECK(Form2->isVisible());
    null::doAccessibleAction(*Form2->SpeedButton1, Action::Press);
    CHECK(Form1->isVisible());
    CHECK_FALSE(Form2->isVisible());
    CHECK(null::describe(*Form1->SpeedButton2).state.shown);
    // The shown state follows the screen a control is on: the menu is hidden now, and its button
    // with it.
    CHECK_FALSE(null::describe(*Form2->SpeedButton1).state.shown);
    Form1->Image4Click();
}
