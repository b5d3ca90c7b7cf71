// The menu screen: its contents, the round settings it holds and how the game reads them.

#include "screenfixture.h"

#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/shape.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>

class TstMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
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
        QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("30"));
        QCOMPARE(Form2->letterCount(), 30);
        QCOMPARE(Form2->focusWidget(), Form2->SpinEdit1->editor());
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(Form2->SpinEdit1->editor()->selectedText(), QStringLiteral("30"));
    }

    void controlsSitWhereTheyBelong()
    {
        QCOMPARE(Form2->SpinEdit1->geometry(), QRect(304, 400, 41, 22));
        QCOMPARE(Form2->Memo1->geometry(), QRect(144, 160, 313, 153));
        QCOMPARE(Form2->GroupBox1->geometry(), QRect(152, 320, 129, 65));
        QCOMPARE(Form2->GroupBox2->geometry(), QRect(288, 320, 129, 65));
        QCOMPARE(Form2->CheckBox1->geometry(), QRect(200, 432, 145, 17));
        QCOMPARE(Form2->Image5->geometry(), QRect(472, 152, 192, 182));
        QCOMPARE(Form2->SpeedButton1->geometry(), QRect(464, 344, 196, 24));
        QCOMPARE(Form2->SpeedButton3->geometry(), QRect(464, 384, 196, 24));
        QCOMPARE(Form2->SpeedButton2->geometry(), QRect(464, 424, 196, 24));
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Количество букв"));
        QCOMPARE(Form2->Memo1->lines().size(), 8);
        QCOMPARE(Form2->Memo1->lines().first(), QStringLiteral("   Клавиатурный тренажер поможет вам быстро "));
        QCOMPARE(Form2->Memo1->lines().last(), QStringLiteral("   Теперь тренажер поддерживает и кириллицу."));
        QVERIFY(Form2->Memo1->isReadOnly());
        // The frame is drawn at its own size, never scaled.
        QCOMPARE(Form2->Image1->geometry().topLeft(), QPoint(0, 0));
        QVERIFY(!Form2->Image1->isStretched());
    }

    // Count, the level's checked button, the character set's checked button, music, round
    // again; the same backwards; whatever was clicked before.
    void focusOrderFollowsTheCheckedButtons_data()
    {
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
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        // Click the non-default ones first, so clicked buttons that end up unchecked exist too.
        click(Form2->RadioButton1);
        click(Form2->RadioButton4);
        click(hard ? Form2->RadioButton1 : Form2->RadioButton2);
        click(latin ? Form2->RadioButton4 : Form2->RadioButton3);
        click(Form2->CheckBox1);
        click(Form2->CheckBox1);

        QWidget *level = hard ? Form2->RadioButton1 : Form2->RadioButton2;
        QWidget *set = latin ? Form2->RadioButton4 : Form2->RadioButton3;
        const QList<QWidget *> order = {Form2->SpinEdit1->editor(), level, set, Form2->CheckBox1};
        for (const bool forward : {true, false}) {
            QWidget *start = startAt == "music" ? Form2->CheckBox1
                : startAt == "description"       ? static_cast<QWidget *>(Form2->Memo1)
                                                 : Form2->SpinEdit1->editor();
            if (start == Form2->Memo1)
                click(Form2->Memo1);
            else
                start->setFocus(Qt::OtherFocusReason);
            QCOMPARE(QApplication::focusWidget(), start);
            qsizetype index = order.indexOf(start);
            for (int i = 0; i < order.size() + 1; ++i) {
                if (index < 0)
                    index = forward ? 0 : order.size() - 1;
                else
                    index = (index + (forward ? 1 : order.size() - 1)) % order.size();
                QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                forward ? Qt::NoModifier : Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), order[index]);
                if (index == 0) // Tab into the count field selects its text
                    QCOMPARE(Form2->SpinEdit1->editor()->selectedText(), Form2->SpinEdit1->text());
            }
        }
        // The arrow keys move within a group.
        Form2->RadioButton2->setFocus(Qt::TabFocusReason);
        click(Form2->RadioButton2);
        QTest::keyClick(Form2->RadioButton2, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Form2->RadioButton1);
        QCOMPARE(Form2->Memo1->focusPolicy(), Qt::ClickFocus);
        click(Form2->RadioButton2);
        click(Form2->RadioButton3);
        Form2->SpinEdit1->setFocus();
    }

    // The menu's own controls are yellow on black, the count field and its arrows included.
    void controlsAreYellowOnBlack()
    {
        Form2->SpinEdit1->setText(QStringLiteral("30"));
        Form2->CheckBox1->setFocus(); // the text cursor inverts what is under it
        const QList<QWidget *> controls = {Form2->SpinEdit1, Form2->SpinEdit1->editor(), Form2->SpinEdit1->upButton(),
                                           Form2->SpinEdit1->downButton(), Form2->Memo1};
        for (QWidget *control : controls) {
            const QImage image = control->grab().toImage();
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
            const QString what = control->metaObject()->className() + QStringLiteral(": black %1, yellow %2, light %3")
                                                                         .arg(black).arg(yellow).arg(light);
            QVERIFY2(black > image.width() * image.height() / 3, qPrintable(what));
            QVERIFY2(yellow > 0, qPrintable(what));
            QVERIFY2(light == 0, qPrintable(what));
        }
        QCOMPARE(Form2->SpinEdit1->editor()->font().pixelSize(), 11);
        QCOMPARE(Form2->SpinEdit1->editor()->font().family(), QStringLiteral("MS Sans Serif"));
    }

    void radioPairsKeepExactlyOneChecked()
    {
        const QList<QPair<QRadioButton *, QRadioButton *>> pairs = {{Form2->RadioButton2, Form2->RadioButton1},
                                                                     {Form2->RadioButton3, Form2->RadioButton4}};
        for (const auto &[first, second] : pairs) {
            click(second);
            QVERIFY(second->isChecked() && !first->isChecked());
            click(first);
            QVERIFY(first->isChecked() && !second->isChecked());
        }
    }

    void leavingAndReturningChangesNothing()
    {
        Form2->CheckBox1->setChecked(false);
        click(Form2->RadioButton4);
        Form2->SpinEdit1->setText(QStringLiteral("7"));
        QCOMPARE(Form2->focusWidget(), Form2->RadioButton4);
        Form2->Image4Click();
        QVERIFY(Form3->isVisible() && !Form2->isVisible());
        Form3->Button1Click();
        Form2->Button2Click();
        QVERIFY(Form1->isVisible() && !Form2->isVisible() && !Form3->isVisible());
        Form1->Image4Click();
        QVERIFY(Form2->isVisible());
        QVERIFY(Form2->RadioButton4->isChecked());
        QVERIFY(!Form2->CheckBox1->isChecked());
        QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("7"));
        QCOMPARE(Form2->focusWidget(), Form2->RadioButton4);
        click(Form2->RadioButton3);
    }

    void roundFollowsLatinHardAndCount()
    {
        chooseSettings(true, true, QStringLiteral("2"));
        QStringList asked;
        Ticker player(2, [&] {
            const QString letter = Form1->Edit2->text();
            if (letter.isEmpty() || !Form1->Edit1->text().isEmpty() || !Form1->Shape1->isVisible())
                return;
            if (asked.size() < Form1->Label1->text().toInt())
                asked << letter;
            typeText(Form1->Edit1, letter);
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QCOMPARE(asked.size(), 2);
        for (const QString &letter : asked)
            QVERIFY(letter >= QStringLiteral("A") && letter <= QStringLiteral("Y"));
        QCOMPARE(Form1->Label1->text(), QStringLiteral("2"));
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
            click(Form1->SpeedButton2);
            switchScreen(Form1, Form2);
            return clock.elapsed();
        };
        const qint64 easy = missTime(false);
        const qint64 hard = missTime(true);
        QVERIFY2(easy >= 161 * 20, qPrintable(QString::number(easy)));
        QVERIFY2(hard >= 161 * 10, qPrintable(QString::number(hard)));
        QVERIFY2(hard < easy * 3 / 4, qPrintable(QStringLiteral("%1 %2").arg(hard).arg(easy)));
    }

    void countIsReadAfreshAfterEveryHit()
    {
        chooseSettings(true, true, QStringLiteral("5"));
        Ticker player(2, [] {
            const QString letter = Form1->Edit2->text();
            if (Form1->Label1->text() == QStringLiteral("2"))
                Form2->SpinEdit1->setText(QStringLiteral("2"));
            if (!letter.isEmpty() && Form1->Edit1->text().isEmpty() && Form1->Shape1->isVisible())
                typeText(Form1->Edit1, letter);
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QCOMPARE(Form1->Label1->text(), QStringLiteral("2"));
        QVERIFY(!Form1->Shape1->isVisible());
        switchScreen(Form1, Form2);
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
