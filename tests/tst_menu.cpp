// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu screen: its contents, the round settings it holds and how the game reads them.

#include "screenfixture.h"

#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/controls/controlimpl.h"
#include "platform/core/looks.h"
#include "platform/qt/lookpainter.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The control with the menu's focus, which a drawn control holds through the window.
platform::Control *focused() { return platform::controls::focusedControl(*Form2); }

template <class ControlType> platform::Control *c(const std::unique_ptr<ControlType> &control) { return control.get(); }

// The count field's text, wholly selected as the keyboard's focus reaches it.
QString selectedCount()
{
    const platform::ControlImpl &field = platform::implOf(*Form2->SpinEdit1);
    return field.selectedAll ? qs(field.text) : QString();
}

// A control's pixels as the menu's window shows them.
QImage grabbed(const platform::Control &control)
{
    const platform::Rect r = platform::controls::screenRect(control);
    return window(*Form2)->grab(QRect(r.left, r.top, r.width, r.height)).toImage();
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(*Form2), key, modifiers);
}

} // namespace

class TstMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests hide and show screens freely; without this, closing the last visible window
        // could make Qt ask the application to quit in the middle of a run.
        QApplication::setQuitOnLastWindowClosed(false);
        createScreens();
    }

    void startsWithItsSettingsAndFocus()
    {
        QVERIFY(Form2->isVisible());
        QVERIFY(Form2->RadioButton2->isChecked());
        QVERIFY(!Form2->RadioButton1->isChecked());
        QVERIFY(Form2->RadioButton3->isChecked());
        QVERIFY(!Form2->RadioButton4->isChecked());
        QVERIFY(Form2->CheckBox1->isChecked());
        QCOMPARE(qs(Form2->SpinEdit1->text()), QStringLiteral("30"));
        QCOMPARE(Form2->letterCount(), 30);
        QCOMPARE(focused(), c(Form2->SpinEdit1));
        window(*Form2)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form2)));
        QCOMPARE(selectedCount(), QStringLiteral("30"));
    }

    // Where the controls sit and what they say is tested on the null backend (tests/null/menu.cpp).
    void descriptionIsReadOnly() { QVERIFY(static_cast<QPlainTextEdit *>(w(Form2->Memo1))->isReadOnly()); }

    // Count, the level's checked button, the character set's checked button, music, round
    // again; the same backwards; whatever was clicked before.
    void focusOrderFollowsTheCheckedButtons_data()
    {
        // The two flags say which button of each pair ends up checked, and startAt names the
        // control that has the focus before the first key press. The "description" rows begin
        // outside the tab order, the others on a member of it.
        QTest::addColumn<bool>("hard");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("startAt");
        QTest::newRow("untouched") << false << false << "count";
        QTest::newRow("hard and latin clicked") << true << true << "count";
        QTest::newRow("hard clicked") << true << false << "count";
        QTest::newRow("latin clicked") << false << true << "count";
        QTest::newRow("from the description") << true << true << "description";
        QTest::newRow("from music") << true << false << "music";
    }

    void focusOrderFollowsTheCheckedButtons()
    {
        QFETCH(bool, hard);
        QFETCH(bool, latin);
        QFETCH(QString, startAt);
        window(*Form2)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form2)));
        // Click the non-default ones first, so clicked buttons that end up unchecked exist too.
        click(Form2->RadioButton1);
        click(Form2->RadioButton4);
        click(hard ? *Form2->RadioButton1 : *Form2->RadioButton2);
        click(latin ? *Form2->RadioButton4 : *Form2->RadioButton3);
        click(Form2->CheckBox1);
        click(Form2->CheckBox1);

        platform::Control *level = hard ? c(Form2->RadioButton1) : c(Form2->RadioButton2);
        platform::Control *set = latin ? c(Form2->RadioButton4) : c(Form2->RadioButton3);
        const QList<platform::Control *> order = {c(Form2->SpinEdit1), level, set, c(Form2->CheckBox1)};
        for (const bool forward : {true, false}) {
            platform::Control *start = startAt == "music"         ? c(Form2->CheckBox1)
                                       : startAt == "description" ? c(Form2->Memo1)
                                                                  : c(Form2->SpinEdit1);
            if (start == c(Form2->Memo1))
                click(Form2->Memo1);
            else
                start->setFocus();
            QCOMPARE(focused(), start);
            qsizetype index = order.indexOf(start);
            for (int i = 0; i < order.size() + 1; ++i) {
                if (index < 0)
                    index = forward ? 0 : order.size() - 1;
                else
                    index = (index + (forward ? 1 : order.size() - 1)) % order.size();
                key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                QCOMPARE(focused(), order[index]);
                if (index == 0) // Tab into the count field selects its text
                    QCOMPARE(selectedCount(), qs(Form2->SpinEdit1->text()));
            }
        }
        // The arrow keys move within a group.
        Form2->RadioButton2->setFocus();
        click(Form2->RadioButton2);
        key(Qt::Key_Down);
        QCOMPARE(focused(), c(Form2->RadioButton1));
        QCOMPARE(w(Form2->Memo1)->focusPolicy(), Qt::ClickFocus);
        click(Form2->RadioButton2);
        click(Form2->RadioButton3);
        Form2->SpinEdit1->setFocus();
    }

    // The menu's own controls are yellow on black, the count field and its arrows included.
    // A hidden group box is no stop, though its buttons are not hidden themselves.
    void tabSkipsAHiddenGroupBox()
    {
        Form2->GroupBox1->hide();
        Form2->SpinEdit1->setFocus();
        key(Qt::Key_Tab);
        platform::Control *set = Form2->RadioButton4->isChecked() ? c(Form2->RadioButton4) : c(Form2->RadioButton3);
        const bool skipped = focused() == set;
        Form2->GroupBox1->show();
        QVERIFY(skipped);
    }

    void controlsAreYellowOnBlack()
    {
        Form2->SpinEdit1->setText("30");
        Form2->CheckBox1->setFocus(); // the text cursor inverts what is under it
        // The whole field, its editor and its two arrows, as the window shows them; the memo.
        const platform::Rect r = platform::controls::screenRect(*Form2->SpinEdit1);
        const platform::looks::SpinParts parts = platform::looks::spinParts({r.width, r.height});
        QList<QImage> images;
        for (const platform::Rect &part : {platform::Rect{0, 0, r.width, r.height}, parts.editor, parts.up, parts.down})
            images
                << window(*Form2)->grab(QRect(r.left + part.left, r.top + part.top, part.width, part.height)).toImage();
        images << w(Form2->Memo1)->grab().toImage();
        for (int i = 0; i < images.size(); ++i) {
            const QImage &image = images[i];
            int black = 0;
            int yellow = 0;
            int light = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    black += c.red() < 100 && c.green() < 100 && c.blue() < 100;
                    yellow += c.red() > 160 && c.green() > 160 && c.blue() < 100;
                    light += c.red() > 160 && c.green() > 160 && c.blue() > 160;
                }
            }
            const QString what
                = QStringLiteral("part %1: black %2, yellow %3, light %4").arg(i).arg(black).arg(yellow).arg(light);
            QVERIFY2(black > image.width() * image.height() / 3, qPrintable(what));
            QVERIFY2(yellow > 0, qPrintable(what));
            QVERIFY2(light == 0, qPrintable(what));
        }
        const QFont &font = platform::qt::cachedFont(platform::implOf(*Form2->SpinEdit1).look.font);
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    }

    // An etched frame (grey, white inside it) whose top edge runs at the caption's middle
    // height, broken near its left end by the yellow caption; the buttons lie inside.
    void groupBoxesAreEtchedWithTheCaptionInTheTopEdge_data()
    {
        QTest::addColumn<int>("group");
        QTest::newRow("level") << 1;
        QTest::newRow("character set") << 2;
    }

    void groupBoxesAreEtchedWithTheCaptionInTheTopEdge()
    {
        QFETCH(int, group);
        const platform::GroupBox &box = group == 1 ? *Form2->GroupBox1 : *Form2->GroupBox2;
        const QImage image = grabbed(box);
        const int width = image.width();
        const int height = image.height();
        QCOMPARE(QSize(width, height), QSize(129, 65));
        const QRgb grey = qRgb(0x80, 0x80, 0x80);
        const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
        const auto isYellow = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.red() > 160 && c.green() > 160 && c.blue() < 100;
        };

        int captionTop = height, captionBottom = -1, captionLeft = width, captionRight = -1;
        for (int y = 0; y < 16; ++y) { // above the buttons
            for (int x = 0; x < width; ++x) {
                if (isYellow(x, y)) {
                    captionTop = std::min(captionTop, y);
                    captionBottom = std::max(captionBottom, y);
                    captionLeft = std::min(captionLeft, x);
                    captionRight = std::max(captionRight, x);
                }
            }
        }
        QVERIFY(captionBottom >= 0);
        QVERIFY2(captionLeft >= 6 && captionLeft <= 16, qPrintable(QString::number(captionLeft)));

        int top = 0;
        while (top < height && image.pixel(width - 8, top) != grey)
            ++top;
        QVERIFY2(
            std::abs(2 * top - (captionTop + captionBottom)) <= 5,
            qPrintable(QStringLiteral("edge at %1, caption %2 to %3").arg(top).arg(captionTop).arg(captionBottom)));
        for (int y = 0; y < top; ++y)
            QCOMPARE(image.pixel(width - 8, y), qRgb(0, 0, 0));

        // The etched edges, sampled along each side.
        for (int x = 1; x < 6; ++x) {
            QCOMPARE(image.pixel(x, top), grey);
            QCOMPARE(image.pixel(x + 1, top + 1), white);
        }
        for (int x = captionRight + 8; x < width - 2; ++x) { // past the trailing space
            QCOMPARE(image.pixel(x, top), grey);
            QCOMPARE(image.pixel(x, top + 1), white);
        }
        for (int x = 2; x < width - 2; ++x) {
            QCOMPARE(image.pixel(x, height - 2), grey);
            QCOMPARE(image.pixel(x, height - 1), white);
        }
        for (int y = top + 2; y < height - 2; ++y) {
            QCOMPARE(image.pixel(0, y), grey);
            QCOMPARE(image.pixel(1, y), white);
            QCOMPARE(image.pixel(width - 2, y), grey);
            QCOMPARE(image.pixel(width - 1, y), white);
        }
        // The caption breaks the top edge and nothing of the edge shows through it.
        for (int x = captionLeft; x <= captionRight; ++x)
            QVERIFY(image.pixel(x, top) != grey);

        // The radio buttons sit inside the frame, below its top edge.
        const QList<platform::RadioButton *> buttons
            = group == 1 ? QList<platform::RadioButton *>{Form2->RadioButton2.get(), Form2->RadioButton1.get()}
                         : QList<platform::RadioButton *>{Form2->RadioButton3.get(), Form2->RadioButton4.get()};
        const QList<QRect> places = group == 1 ? QList<QRect>{{16, 16, 57, 17}, {16, 40, 65, 17}}
                                               : QList<QRect>{{8, 16, 113, 17}, {8, 40, 113, 17}};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(&buttons[i]->group(), &box);
            QCOMPARE(platform::qt::toQRect(buttons[i]->geometry()), places[i]);
            QVERIFY(buttons[i]->geometry().top > top + 1);
        }
    }

    // The window system may activate the menu while it is hidden (after an error box, say),
    // which moves the window's focus on; shown again, the menu gives the focus back.
    void hiddenMenuKeepsItsFocusThroughActivation()
    {
        Form2->CheckBox1->setChecked(false);
        Form2->SpinEdit1->setFocus();
        Form2->Button2Click();
        QVERIFY(!Form2->isVisible());
        QApplication::setActiveWindow(window(*Form2));
        QApplication::setActiveWindow(window(*Form1));
        Form1->Image4Click();
        QApplication::setActiveWindow(window(*Form2));
        QCOMPARE(focused(), c(Form2->SpinEdit1));
        QVERIFY(Form2->SpinEdit1->hasFocus());
        QCOMPARE(selectedCount(), qs(Form2->SpinEdit1->text()));
    }

    // Hiding the focused group while the menu is not the active window moves the focus on
    // without the menu losing activation again; hidden and shown, the menu keeps that focus.
    void focusMovedWhileInactiveIsKeptThroughHiding()
    {
        Form2->SpinEdit1->setFocus();
        window(*Form2)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form2)));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), c(Form2->RadioButton3));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(!window(*Form2)->isActiveWindow());
        Form2->GroupBox2->hide();
        QCOMPARE(focused(), c(Form2->CheckBox1));
        Form2->hideScreen();
        Form2->showScreen();
        const platform::Control *kept = focused();
        Form2->GroupBox2->show();
        Form2->SpinEdit1->setFocus();
        QCOMPARE(kept, c(Form2->CheckBox1));
    }

    void roundFollowsLatinHardAndCount()
    {
        chooseSettings(true, true, QStringLiteral("2"));
        QStringList asked;
        Ticker player(2, [&] {
            const QString letter = qs(Form1->Edit2->text());
            if (letter.isEmpty() || !qs(Form1->Edit1->text()).isEmpty() || !Form1->Shape1->isVisible())
                return;
            // Label1 counts the letters of the round, so each is recorded once: at "1" the empty
            // list takes the letter, and later ticks find 1 < 1 false until the counter moves to
            // "2".
            if (asked.size() < qs(Form1->Label1->text()).toInt())
                asked << letter;
            typeText(Form1->Edit1, letter);
        });
        // Removes the letter left by an earlier round, which the player could otherwise take for
        // the first one of this round.
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QCOMPARE(asked.size(), 2);
        // Checks the range A to Y, so a Z would fail here.
        for (const QString &letter : asked)
            QVERIFY(letter >= QStringLiteral("A") && letter <= QStringLiteral("Y"));
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("2"));
        switchScreen(Form1, Form2);
    }

    void levelSetsTheStepWait()
    {
        // A missed letter takes 161 step waits: 20 ms each when easy, 10 ms when hard.
        const auto missTime = [](bool hard) {
            chooseSettings(hard, true, QStringLiteral("1"));
            switchScreen(Form2, Form1);
            QElapsedTimer clock;
            clock.start();
            // Nothing is typed, so the single letter runs its full path and is missed. The click
            // returns when that is over, which is what the clock measures.
            click(Form1->SpeedButton2);
            switchScreen(Form1, Form2);
            return clock.elapsed();
        };
        const qint64 easy = missTime(false);
        const qint64 hard = missTime(true);
        // The waits alone come to 3220 ms when easy and 1610 ms when hard, and a run can't be
        // faster than that. The last check compares the two runs instead of setting upper limits,
        // so a slow machine does not fail it by itself: an easy run of 3220 ms allows a hard one
        // below 2415 ms.
        QVERIFY2(easy >= 161 * 20, qPrintable(QString::number(easy)));
        QVERIFY2(hard >= 161 * 10, qPrintable(QString::number(hard)));
        QVERIFY2(hard < easy * 3 / 4, qPrintable(QStringLiteral("%1 %2").arg(hard).arg(easy)));
    }

    void countIsReadAfreshAfterEveryHit()
    {
        chooseSettings(true, true, QStringLiteral("5"));
        Ticker player(2, [] {
            const QString letter = qs(Form1->Edit2->text());
            // Runs before the typing below, so the count drops from 5 to 2 while the second letter
            // is still in play. The hit on it must then end the round.
            if (qs(Form1->Label1->text()) == QStringLiteral("2"))
                Form2->SpinEdit1->setText("2");
            if (!letter.isEmpty() && qs(Form1->Edit1->text()).isEmpty() && Form1->Shape1->isVisible())
                typeText(Form1->Edit1, letter);
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        // A count read just once at the start would have carried the label on to 5. The hidden
        // ball shows that the round ended with a hit and not with a miss.
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("2"));
        QVERIFY(!Form1->Shape1->isVisible());
        switchScreen(Form1, Form2);
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
