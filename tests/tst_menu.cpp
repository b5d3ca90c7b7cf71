// The menu screen: its contents, the round settings it holds and how the game reads them.

#include "screenfixture.h"

#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/shape.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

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
        QCOMPARE(qs(Form2->SpinEdit1->text()), QStringLiteral("30"));
        QCOMPARE(Form2->letterCount(), 30);
        QCOMPARE(window(*Form2)->focusWidget(), spinEditor(*Form2->SpinEdit1));
        window(*Form2)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form2)));
        QCOMPARE(spinEditor(*Form2->SpinEdit1)->selectedText(), QStringLiteral("30"));
    }

    void controlsSitWhereTheyBelong()
    {
        QCOMPARE(qr(Form2->SpinEdit1->geometry()), QRect(304, 400, 41, 22));
        QCOMPARE(qr(Form2->Memo1->geometry()), QRect(144, 160, 313, 153));
        QCOMPARE(qr(Form2->GroupBox1->geometry()), QRect(152, 320, 129, 65));
        QCOMPARE(qr(Form2->GroupBox2->geometry()), QRect(288, 320, 129, 65));
        QCOMPARE(qr(Form2->CheckBox1->geometry()), QRect(200, 432, 145, 17));
        QCOMPARE(qr(Form2->Image5->geometry()), QRect(472, 152, 192, 182));
        QCOMPARE(qr(Form2->SpeedButton1->geometry()), QRect(464, 344, 196, 24));
        QCOMPARE(qr(Form2->SpeedButton3->geometry()), QRect(464, 384, 196, 24));
        QCOMPARE(qr(Form2->SpeedButton2->geometry()), QRect(464, 424, 196, 24));
        QCOMPARE(qs(Form2->Label1->text()), QStringLiteral("Количество букв"));
        QCOMPARE(qs(Form2->Memo1->lines()).size(), 8);
        QCOMPARE(qs(Form2->Memo1->lines()).first(), QStringLiteral("   Клавиатурный тренажер поможет вам быстро "));
        QCOMPARE(qs(Form2->Memo1->lines()).last(), QStringLiteral("   Теперь тренажер поддерживает и кириллицу."));
        QVERIFY(static_cast<QPlainTextEdit *>(w(Form2->Memo1))->isReadOnly());
        // The frame is drawn at its own size, never scaled.
        QCOMPARE(qr(Form2->Image1->geometry()).topLeft(), QPoint(0, 0));
        QVERIFY(!Form2->Image1->isStretched());
    }

    void focusOrderSkipsTheDescription()
    {
        window(*Form2)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window(*Form2)));
        spinEditor(*Form2->SpinEdit1)->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> expected = {w(Form2->RadioButton2), w(Form2->RadioButton3), w(Form2->CheckBox1),
                                           spinEditor(*Form2->SpinEdit1)};
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(w(Form2->Memo1)->focusPolicy(), Qt::ClickFocus);
    }

    void radioPairsKeepExactlyOneChecked()
    {
        const QList<QPair<platform::RadioButton *, platform::RadioButton *>> pairs = {
            {Form2->RadioButton2.get(), Form2->RadioButton1.get()},
            {Form2->RadioButton3.get(), Form2->RadioButton4.get()}};
        for (const auto &[first, second] : pairs) {
            click(*second);
            QVERIFY(second->isChecked() && !first->isChecked());
            click(*first);
            QVERIFY(first->isChecked() && !second->isChecked());
        }
    }

    void leavingAndReturningChangesNothing()
    {
        Form2->CheckBox1->setChecked(false);
        click(Form2->RadioButton4);
        Form2->SpinEdit1->setText("7");
        QCOMPARE(window(*Form2)->focusWidget(), w(Form2->RadioButton4));
        Form2->Image4Click();
        QVERIFY(Form3->isVisible() && !Form2->isVisible());
        Form3->Button1Click();
        Form2->Button2Click();
        QVERIFY(Form1->isVisible() && !Form2->isVisible() && !Form3->isVisible());
        Form1->Image4Click();
        QVERIFY(Form2->isVisible());
        QVERIFY(Form2->RadioButton4->isChecked());
        QVERIFY(!Form2->CheckBox1->isChecked());
        QCOMPARE(qs(Form2->SpinEdit1->text()), QStringLiteral("7"));
        QCOMPARE(window(*Form2)->focusWidget(), w(Form2->RadioButton4));
        click(Form2->RadioButton3);
    }

    void roundFollowsLatinHardAndCount()
    {
        chooseSettings(true, true, QStringLiteral("2"));
        QStringList asked;
        Ticker player(2, [&] {
            const QString letter = qs(Form1->Edit2->text());
            if (letter.isEmpty() || !qs(Form1->Edit1->text()).isEmpty() || !Form1->Shape1->isVisible())
                return;
            if (asked.size() < qs(Form1->Label1->text()).toInt())
                asked << letter;
            typeText(Form1->Edit1, letter);
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QCOMPARE(asked.size(), 2);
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
            const QString letter = qs(Form1->Edit2->text());
            if (qs(Form1->Label1->text()) == QStringLiteral("2"))
                Form2->SpinEdit1->setText("2");
            if (!letter.isEmpty() && qs(Form1->Edit1->text()).isEmpty() && Form1->Shape1->isVisible())
                typeText(Form1->Edit1, letter);
        });
        Form1->Edit2->clear();
        switchScreen(Form2, Form1);
        click(Form1->SpeedButton2);
        QCOMPARE(qs(Form1->Label1->text()), QStringLiteral("2"));
        QVERIFY(!Form1->Shape1->isVisible());
        switchScreen(Form1, Form2);
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
