// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hint that asks the player to switch the keyboard layout: its rule, its place on the
// game screen, and rounds played with it showing.

#include "screenfixture.h"

#include "game/layouthint.h"
#include "platform/core/keymapscripts.h"

#include "platform/keyboardlayout.h"
#include "platform/picture.h"
#include "platform/shape.h"

#include <QElapsedTimer>

using platform::Script;

Q_DECLARE_METATYPE(platform::Script)
Q_DECLARE_METATYPE(HintChange)

namespace {

const QString cyrillicHint = QStringLiteral("Переключите раскладку клавиатуры на русскую");
const QString latinHint = QStringLiteral("Переключите раскладку клавиатуры на латинскую (английскую)");

// Both lines, or neither.
bool hintShown()
{
    const bool shown = Form1->layoutHint->isVisible();
    if (Form1->layoutHintTarget->isVisible() != shown)
        qFatal("one line of the layout hint is shown without the other");
    return shown;
}

QString hintText() { return qs(Form1->layoutHint->text()) + QLatin1Char(' ') + qs(Form1->layoutHintTarget->text()); }

} // namespace

class TstLayoutHint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpScreens(); }

    void typedText_data()
    {
        QTest::addColumn<Script>("letters");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<HintChange>("change");

        const Script cyr = Script::Cyrillic, lat = Script::Latin;
        QTest::newRow("cyr: Latin capital") << cyr << "F" << HintChange::Show;
        QTest::newRow("cyr: Latin small") << cyr << "f" << HintChange::Show;
        QTest::newRow("cyr: Z, never asked") << cyr << "Z" << HintChange::Show;
        QTest::newRow("cyr: Cyrillic capital") << cyr << "А" << HintChange::Hide;
        QTest::newRow("cyr: Я, the last") << cyr << "Я" << HintChange::Hide;
        QTest::newRow("cyr: Cyrillic small") << cyr << "ж" << HintChange::Hide;
        QTest::newRow("cyr: Ё") << cyr << "Ё" << HintChange::Hide;
        QTest::newRow("cyr: ё") << cyr << "ё" << HintChange::Hide;
        QTest::newRow("cyr: Ukrainian Ї") << cyr << "Ї" << HintChange::Hide;
        QTest::newRow("cyr: digit") << cyr << "7" << HintChange::Keep;
        QTest::newRow("cyr: punctuation") << cyr << ".,;[" << HintChange::Keep;
        QTest::newRow("cyr: space") << cyr << " " << HintChange::Keep;
        QTest::newRow("cyr: nothing") << cyr << "" << HintChange::Keep;
        QTest::newRow("cyr: Latin é, not A-Z") << cyr << "é" << HintChange::Keep;
        QTest::newRow("cyr: Greek") << cyr << "Ω" << HintChange::Keep;
        QTest::newRow("cyr: last letter decides, Latin") << cyr << "ЖQ" << HintChange::Show;
        QTest::newRow("cyr: last letter decides, Cyrillic") << cyr << "QЖ" << HintChange::Hide;
        QTest::newRow("cyr: digit after a letter") << cyr << "Q1" << HintChange::Show;
        QTest::newRow("lat: Cyrillic capital") << lat << "Ф" << HintChange::Show;
        QTest::newRow("lat: Cyrillic small") << lat << "ф" << HintChange::Show;
        QTest::newRow("lat: Ё") << lat << "Ё" << HintChange::Show;
        QTest::newRow("lat: A") << lat << "A" << HintChange::Hide;
        QTest::newRow("lat: z") << lat << "z" << HintChange::Hide;
        QTest::newRow("lat: digit") << lat << "0" << HintChange::Keep;
        QTest::newRow("lat: last letter decides") << lat << "AФ" << HintChange::Show;
    }

    void typedText()
    {
        QFETCH(Script, letters);
        QFETCH(QString, typed);
        QFETCH(HintChange, change);
        QCOMPARE(LayoutHintRule(letters).typed(typed.toStdString()), change);
    }

    void brokenTextShowsNoHint()
    {
        const LayoutHintRule rule(Script::Cyrillic);
        QCOMPARE(rule.typed("\xD0"), HintChange::Keep); // a cut two-byte letter
        QCOMPARE(rule.typed("\xFF\xFE"), HintChange::Keep); // no UTF-8 at all
        QCOMPARE(rule.typed("\xD0"
                            "A"),
                 HintChange::Show); // a stray lead byte, then a letter
        QCOMPARE(rule.typed("A\xD0\x96"), HintChange::Hide); // Ж after a Latin letter
        const std::string_view cut = std::string_view("A\xD0\x96").substr(0, 2);
        QCOMPARE(rule.typed(cut), HintChange::Show); // Ж cut off: nothing read past the end
    }

    // Layouts reported one after another, at the start and at each step.
    void layoutSwitches_data()
    {
        QTest::addColumn<Script>("letters");
        QTest::addColumn<QList<Script>>("layouts");
        QTest::addColumn<QList<HintChange>>("changes");

        using L = QList<Script>;
        using C = QList<HintChange>;
        const Script cyr = Script::Cyrillic, lat = Script::Latin, unknown = Script::Unknown;
        const HintChange show = HintChange::Show, hide = HintChange::Hide, keep = HintChange::Keep;
        QTest::newRow("cyr: starts Latin") << cyr << L{lat, lat, lat} << C{show, keep, keep};
        QTest::newRow("cyr: starts right") << cyr << L{cyr, cyr} << C{hide, keep};
        QTest::newRow("cyr: switch to Russian") << cyr << L{lat, cyr, cyr} << C{show, hide, keep};
        QTest::newRow("cyr: switch there and back") << cyr << L{cyr, lat, cyr} << C{hide, show, hide};
        QTest::newRow("cannot tell") << cyr << L{unknown, unknown} << C{keep, keep};
        QTest::newRow("telling stops, then resumes") << cyr << L{lat, unknown, lat} << C{show, keep, show};
        QTest::newRow("lat: starts Russian") << lat << L{cyr, cyr, lat} << C{show, keep, hide};
        QTest::newRow("lat: starts right") << lat << L{lat} << C{hide};
    }

    void layoutSwitches()
    {
        QFETCH(Script, letters);
        QFETCH(QList<Script>, layouts);
        QFETCH(QList<HintChange>, changes);
        LayoutHintRule rule(letters);
        QList<HintChange> got;
        for (Script layout : layouts)
            got << rule.layoutIs(layout);
        QCOMPARE(got, changes);
    }

    // The screen's order at each step: the typed text, then the layout. A letter of the other
    // set shows the hint while the layout in use is the round's own (a Latin letter with the
    // Russian layout in a Cyrillic round), and the unchanged layout does not take it away.
    void typedWithTheLayoutKnown_data()
    {
        QTest::addColumn<Script>("letters");
        QTest::addColumn<Script>("layout");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("shown");

        const Script cyr = Script::Cyrillic, lat = Script::Latin;
        using S = QStringList;
        using B = QList<bool>;
        QTest::newRow("cyr, Russian layout")
            << cyr << cyr << S{"", "q", "", "ж", ""} << B{false, true, true, false, false};
        QTest::newRow("lat, English layout")
            << lat << lat << S{"", "ф", "", "f", ""} << B{false, true, true, false, false};
        QTest::newRow("cyr, English layout") << cyr << lat << S{"", "ж", "", "q"} << B{true, false, false, true};
        QTest::newRow("cyr, layout unknown") << cyr << Script::Unknown << S{"", "q", "ж"} << B{false, true, false};
    }

    void typedWithTheLayoutKnown()
    {
        QFETCH(Script, letters);
        QFETCH(Script, layout);
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, shown);
        LayoutHintRule rule(letters);
        bool on = false;
        const auto apply = [&on](HintChange change) {
            if (change != HintChange::Keep)
                on = change == HintChange::Show;
        };
        apply(rule.layoutIs(layout));
        QList<bool> got;
        for (const QString &text : steps) {
            apply(rule.typed(text.toStdString()));
            apply(rule.layoutIs(layout));
            got << on;
        }
        QCOMPARE(got, shown);
    }

    // Keysyms at the edges of the ranges that count, as both backends' keymaps report them.
    void keysymScripts_data()
    {
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<Script>("script");
        const Script cyr = Script::Cyrillic, lat = Script::Latin, unknown = Script::Unknown;
        QTest::newRow("a") << uint('a') << lat;
        QTest::newRow("z") << uint('z') << lat;
        QTest::newRow("A") << uint('A') << lat;
        QTest::newRow("Z") << uint('Z') << lat;
        QTest::newRow("@ before A") << uint('@') << unknown;
        QTest::newRow("[ after Z") << uint('[') << unknown;
        QTest::newRow("` before a") << uint('`') << unknown;
        QTest::newRow("{ after z") << uint('{') << unknown;
        QTest::newRow("digit") << uint('1') << unknown;
        QTest::newRow("before the Cyrillic block") << 0x6A0u << unknown;
        QTest::newRow("Serbian_dje, the block's first") << 0x6A1u << cyr;
        QTest::newRow("Cyrillic_ef") << 0x6C6u << cyr;
        QTest::newRow("Cyrillic_HARDSIGN, the block's last") << 0x6FFu << cyr;
        QTest::newRow("after the Cyrillic block") << 0x700u << unknown;
        QTest::newRow("Unicode а") << 0x1000430u << cyr;
        QTest::newRow("Unicode Ё") << 0x1000401u << cyr;
        QTest::newRow("Unicode Greek alpha") << 0x10003B1u << unknown;
        QTest::newRow("below the Unicode keysyms") << 0x10000FFu << unknown;
        QTest::newRow("Return") << 0xFF0Du << unknown;
    }

    void keysymScripts()
    {
        QFETCH(uint, keysym);
        QFETCH(Script, script);
        QCOMPARE(platform::keysymScript(keysym), script);
    }

    // Each group judged by the most of its letter keys; keys are given group by group, as a
    // keymap lists them key by key.
    void keymapGroups()
    {
        platform::KeymapScripts keymap;
        const QList<uint> latin = {'q', 'w', 'e', 'r', 't', 'y'};
        const QList<uint> cyrillic = {0x6CA, 0x6C3, 0x6D5, 0x6CB, 0x6C5, 0x6CE}; // й ц у к е н
        for (int key = 0; key < latin.size(); ++key) {
            keymap.add(0, latin[key]); // us
            keymap.add(1, cyrillic[key]); // ru
            keymap.add(2, key < 4 ? cyrillic[key] : latin[key]); // mostly Cyrillic
            keymap.add(3, key % 2 ? 0x1000430u : 'x'); // a tie
            keymap.add(4, '0' + key); // no letters
        }
        keymap.add(1, 'x'); // one Latin letter in a Cyrillic group
        QCOMPARE(keymap.of(0), Script::Latin);
        QCOMPARE(keymap.of(1), Script::Cyrillic);
        QCOMPARE(keymap.of(2), Script::Cyrillic);
        QCOMPARE(keymap.of(3), Script::Unknown);
        QCOMPARE(keymap.of(4), Script::Unknown);
        QCOMPARE(keymap.of(5), Script::Unknown); // a group past the keymap's
        QCOMPARE(keymap.of(-1), Script::Unknown); // no group known yet
        QCOMPARE(platform::KeymapScripts().of(0), Script::Unknown);
    }

    void wording()
    {
        QCOMPARE(qs(LayoutHintRule(Script::Cyrillic).text()), cyrillicHint);
        QCOMPARE(qs(LayoutHintRule(Script::Latin).text()), latinHint);
    }

    // With either wording, and with lines a third wider and taller than ours, as a stand-in
    // font may make them, the hint covers no picture, control, the ball's path, the miss disk or the
    // laser, and stays within the 800 × 600 the screen's controls keep to.
    void coversNothingOfTheGame_data()
    {
        QTest::addColumn<bool>("latin");
        QTest::newRow("Cyrillic round") << false;
        QTest::newRow("Latin round") << true;
    }

    void coversNothingOfTheGame()
    {
        QFETCH(bool, latin);
        chooseSettings(true, latin, QStringLiteral("0")); // a round that only sets the hint's words
        click(Form1->SpeedButton2);
        QCOMPARE(hintText(), latin ? latinHint : cyrillicHint);
        QVERIFY(!hintShown());
        QVERIFY(!platform::qt::toQRect(Form1->layoutHint->geometry())
                     .intersects(platform::qt::toQRect(Form1->layoutHintTarget->geometry())));
        for (const platform::Label *line : {Form1->layoutHint.get(), Form1->layoutHintTarget.get()}) {
            QRect hint = platform::qt::toQRect(line->geometry());
            QVERIFY(hint.width() > 60); // the whole text, in its font
            hint.setSize(hint.size() * 4 / 3);
            QVERIFY(QRect(0, 0, 800, 600).contains(hint));
            const std::vector<const platform::Control *> controls{
                Form1->Image1.get(),       Form1->Image2.get(),       Form1->Image3.get(), Form1->SpeedButton1.get(),
                Form1->SpeedButton2.get(), Form1->SpeedButton3.get(), Form1->Edit1.get(),  Form1->Edit2.get()};
            for (const platform::Control *control : controls)
                QVERIFY(!hint.intersects(platform::qt::toQRect(control->geometry())));
            // The counter, with room for a few digits, and the miss disk.
            QVERIFY(!hint.intersects(QRect(728, 152, 60, 20)));
            QVERIFY(!hint.intersects(platform::qt::toQRect(expected::missDisk)));
            for (int step = 0; step < expected::ballSteps; ++step) {
                const QRect ball = platform::qt::toQRect(expected::ballAt(step));
                QVERIFY(!hint.intersects(ball));
                QList<QPoint> laser;
                for (int i = 0; i < 2; ++i) {
                    const QPoint gun(expected::guns[i].x, expected::guns[i].y);
                    laser += linePoints(gun, ball.topLeft() + QPoint(expected::intoBall[i], expected::intoBall[i]));
                }
                for (const QPoint &p : laser)
                    QVERIFY(!hint.contains(p));
            }
        }
    }

    // Offscreen no layout is known: typed letters alone show and clear the hint.
    void typedLettersShowAndClearTheHint_data()
    {
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cyrillic round, Latin key") << false << "q" << cyrillicHint;
        QTest::newRow("Latin round, Cyrillic key") << true << "й" << latinHint;
    }

    void typedLettersShowAndClearTheHint()
    {
        QFETCH(bool, latin);
        QFETCH(QString, wrong);
        QFETCH(QString, text);
        chooseSettings(true, latin, QStringLiteral("2"));
        QCOMPARE(platform::activeLayoutScript(), Script::Unknown);
        // Per letter: a digit (nothing), the wrong set (hint), punctuation (hint stays), then
        // the letter, which clears the hint before the next letter begins.
        int phase = 0, letters = 0;
        QString counter;
        bool shownBeforeKey = false, shownAfterDigit = false, shownAfterWrong = true, keptAfterDot = true;
        Ticker player(3, [&] {
            if (Form1->SpeedButton2->isVisible() || !qs(Form1->Edit1->text()).isEmpty())
                return;
            if (qs(Form1->Label1->text()) != counter) {
                counter = qs(Form1->Label1->text());
                phase = 0;
                ++letters;
            }
            switch (phase++) {
            case 0:
                shownBeforeKey |= hintShown();
                typeText(Form1->Edit1, QStringLiteral("5"));
                break;
            case 1:
                shownAfterDigit |= hintShown();
                typeText(Form1->Edit1, wrong);
                break;
            case 2:
                shownAfterWrong &= hintShown();
                typeText(Form1->Edit1, QStringLiteral(","));
                break;
            case 3:
                keptAfterDot &= hintShown();
                typeText(Form1->Edit1, qs(shownLetter()).toLower());
                break;
            default:
                break;
            }
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QVERIFY(!shownBeforeKey);
        QVERIFY(!shownAfterDigit);
        QVERIFY(shownAfterWrong);
        QVERIFY(keptAfterDot);
        QCOMPARE(letters, 2);
        QCOMPARE(hintText(), text);
        QVERIFY(!Form1->Shape1->isVisible()); // both letters hit
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("2"));
        QVERIFY(!hintShown());
    }

    // Wrong-set keys at every step: the ball still takes its 161 steps in order, no sooner
    // than 161 waits, and the round ends in a miss with the hint gone.
    void roundIsUnchangedWithTheHintShowing()
    {
        chooseSettings(true, false, QStringLiteral("3"));
        std::vector<platform::Point> path;
        bool everShown = false;
        bool ballWrong = false;
        Ticker player(1, [&] {
            if (Form1->SpeedButton2->isVisible() || !Form1->Shape1->isVisible() || Form1->Shape1->width() != 17)
                return;
            everShown |= hintShown();
            ballWrong |= Form1->Shape1->brushColour() != platform::Colour{0xFF, 0, 0};
            const platform::Point at{Form1->Shape1->left(), Form1->Shape1->top()};
            if (path.empty() || !(path.back() == at))
                path.push_back(at);
            if (qs(Form1->Edit1->text()).isEmpty())
                typeText(Form1->Edit1, QStringLiteral("w"));
        });
        switchScreen(Form2, Form1);
        QElapsedTimer clock;
        clock.start();
        click(Form1->SpeedButton2);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(everShown);
        QVERIFY(!ballWrong);
        const std::string pathFault = ballPathFault(path);
        QVERIFY2(pathFault.empty(), pathFault.c_str());
        QVERIFY2(elapsed >= 1610, qPrintable(QString::number(elapsed)));
        QVERIFY(isMissDisk());
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("1"));
        QVERIFY(Form1->SpeedButton2->isVisible());
        QVERIFY(!hintShown());
    }

    void backHidesTheHintWhileTheRoundRunsOn()
    {
        chooseSettings(true, false, QStringLiteral("1"));
        bool shownBeforeBack = false, shownAfterBack = true;
        int ticks = 0;
        Ticker player(5, [&] {
            if (Form1->SpeedButton2->isVisible())
                return;
            ++ticks;
            if (ticks == 2)
                typeText(Form1->Edit1, QStringLiteral("d"));
            if (ticks == 20) {
                shownBeforeBack = hintShown();
                click(Form1->SpeedButton1);
            }
            if (ticks == 30)
                shownAfterBack = hintShown();
        });
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QVERIFY(shownBeforeBack);
        QVERIFY(!shownAfterBack);
        QVERIFY(!hintShown());
    }
};

QTEST_MAIN(TstLayoutHint)
#include "tst_layouthint.moc"
