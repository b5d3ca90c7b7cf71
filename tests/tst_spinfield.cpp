// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/bell.h"
#include "platform/qt/spinfieldwidget.h"

#include <QtTest>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>
#include <memory>

// The Qt backend's spin field widget, on its own.
using SpinField = platform::SpinFieldWidget;

// Sends synthetic key, mouse and focus events to the Qt spin field and checks the resulting text,
// value, selection and bell rings. Before each test function and each of its data rows, init()
// builds a new window with the field between two line edits, and cleanup() destroys it, so neither
// text nor focus carries over. The bell outlives those windows and is lent to the field by
// pointer, which is why its count is zeroed in init(). Functions ending in _data fill the table
// that their namesake reads. Focus checks need a window that is really active, so init() waits for
// that.
class CountingBell final : public platform::Bell {
public:
    void ring() override { ++rings; }
    int rings = 0;
};

class TstSpinField : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init(), so the fields that init() builds already see the comma
    // locale.
    void initTestCase();
    void init();
    void cleanup();

    void typedKeys_data();
    void typedKeys();
    void pasteIsTakenUnchanged();
    void steps_data();
    void steps();
    void clickStepsOnReleaseOverArrow();
    void keyboardFocusSelectsAll_data();
    void keyboardFocusSelectsAll();
    void styleAndLayout();

private:
    enum class Step { Key, Click };
    enum class Focus { Tab, Backtab, Programmatic, WindowActivation, MouseClick };

    // In the arrow's own coordinates: 20 px left of its edge at half height, so a release there
    // counts as off the arrow.
    QPoint outsideOf(QWidget *arrow) const { return {-20, arrow->height() / 2}; }

    // Owns the three widgets below through Qt parentage; their raw pointers are valid only between
    // init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_before = nullptr;
    SpinField *m_spin = nullptr;
    QLineEdit *m_after = nullptr;
    CountingBell m_bell;
};

Q_DECLARE_METATYPE(Qt::Key)

void TstSpinField::initTestCase()
{
    // A locale whose decimal separator is a comma, so a point must be refused.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TstSpinField::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_before = new QLineEdit(m_window.get());
    m_spin = new SpinField(m_window.get(), &m_bell);
    m_after = new QLineEdit(m_window.get());
    layout->addWidget(m_before);
    layout->addWidget(m_spin);
    layout->addWidget(m_after);
    // The click and focus tests count from this 30.
    m_spin->setText(QStringLiteral("30"));
    m_window->show();
    m_window->activateWindow();
    // Only a widget in the active window can be QApplication::focusWidget(). If this fails, QtTest
    // does not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Focus starts outside the field, so entering it is a real focus change, and one Tab from here
    // reaches it.
    m_before->setFocus();
    m_bell.rings = 0;
}

void TstSpinField::cleanup() { m_window.reset(); }

void TstSpinField::typedKeys_data()
{
    // An int, because the Cyrillic row passes a key code that has no Qt::Key enumerator.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    // Each row starts from "12" with the cursor at the end, so an accepted "0" gives "120" and a
    // refused key leaves "12".
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    const Qt::KeyboardModifiers none;
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << "0"
                             << "120" << 0;
    QTest::newRow("digit 9") << int(Qt::Key_9) << none << "9"
                             << "129" << 0;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5"
                                  << "125" << 0;
    // Signs are let in wherever the cursor is: typing filters characters and does not ask whether
    // "12+" is a number.
    QTest::newRow("plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "+"
                          << "12+" << 0;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-"
                           << "12-" << 0;
    QTest::newRow("decimal separator") << int(Qt::Key_Comma) << none << ","
                                       << "12," << 0;
    // The event carries a control character as its text, which must reach the editor and delete
    // the 2 without a beep.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b"
                               << "1" << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b"
                            << "12" << 0;
    QTest::newRow("left") << int(Qt::Key_Left) << none << ""
                          << "12" << 0;
    // The event's text is a plain "a", yet Ctrl makes it a shortcut, so it must not ring as the
    // letter row below does.
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "a"
                            << "12" << 0;

    QTest::newRow("letter") << int(Qt::Key_A) << none << "a"
                            << "12" << 1;
    QTest::newRow("capital letter") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A"
                                    << "12" << 1;
    QTest::newRow("cyrillic letter") << int(0x42b) << none << QStringLiteral("\u044b") << "12" << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " "
                           << "12" << 1;
    QTest::newRow("point in a comma locale") << int(Qt::Key_Period) << none << "."
                                             << "12" << 1;
    QTest::newRow("slash") << int(Qt::Key_Slash) << none << "/"
                           << "12" << 1;
    // Unlike backspace and escape, this control character is refused and rings.
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r"
                            << "12" << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                  << "12" << 1;
    // Ctrl and Alt together stand for AltGr, which types a character. It is therefore judged by
    // its text, not let by as a shortcut like Ctrl+A.
    QTest::newRow("altgr character") << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                     << QStringLiteral("\u20ac") << "12" << 1;
}

void TstSpinField::typedKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    m_spin->setText(QStringLiteral("12"));
    // Focus by mouse does not select the text; a selected "12" would be replaced by the typed key
    // instead of extended.
    m_spin->editor()->setFocus(Qt::MouseFocusReason);
    m_spin->editor()->end(false);
    // Built by hand so that key, modifiers and text are exactly the row's; sendEvent() delivers it
    // before returning, so the result can be read at once.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QApplication::sendEvent(m_spin->editor(), &press);

    QCOMPARE(m_spin->text(), expected);
    QCOMPARE(m_bell.rings, beeps);
}

void TstSpinField::pasteIsTakenUnchanged()
{
    // Holds a letter, spaces, a point and a tab, which typing would refuse or treat as a key; a
    // paste is not filtered.
    const QString pasted = QStringLiteral(" x 1.5\ty");
    QApplication::clipboard()->setText(pasted);
    // Programmatic focus selects the "30", so the paste replaces it whole and the text can equal
    // the clipboard exactly.
    m_spin->setFocus();
    QTest::keyClick(m_spin->editor(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(m_spin->text(), pasted);
    // Text that is no whole number reads as 0.
    QCOMPARE(m_spin->value(), 0);
    QCOMPARE(m_bell.rings, 0);
}

void TstSpinField::steps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");

    // The step's arithmetic is tested in rules/spinmodel.cpp; here the key and the arrow reach it, select the
    // result and signal a change only when there is one.
    QTest::newRow("up") << "30" << 1 << "31";
    QTest::newRow("down") << "30" << -1 << "29";
    QTest::newRow("letters from zero") << "abc" << 1 << "1";
    // The start equals the expected text, so steps() awaits no change signal here.
    QTest::newRow("stays at max") << "2147483647" << 1 << "2147483647";
}

void TstSpinField::steps()
{
    QFETCH(QString, start);
    QFETCH(int, delta);
    QFETCH(QString, expected);

    // Key and arrow share a row and a field, so the text and selection are set anew on each turn.
    for (const Step step : {Step::Key, Step::Click}) {
        m_spin->setText(start);
        m_spin->editor()->setFocus(Qt::MouseFocusReason);
        // With nothing selected beforehand, the selection checked below can only come from the
        // step.
        m_spin->editor()->deselect();
        // Created after setText(), so it counts the step's signal and not the setup's.
        QSignalSpy changes(m_spin, &SpinField::textChanged);
        if (step == Step::Key)
            QTest::keyClick(m_spin->editor(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(delta > 0 ? m_spin->upButton() : m_spin->downButton(), Qt::LeftButton);

        QCOMPARE(m_spin->text(), expected);
        QCOMPARE(m_spin->editor()->selectedText(), expected);
        QCOMPARE(changes.count(), start == expected ? 0 : 1);
        QCOMPARE(m_bell.rings, 0);
    }
}

// Follows one value through the gestures: 30, 31 after a click, 31 after a release elsewhere, 30
// after a return to the arrow, 30 after a right click, 32 after the double click.
void TstSpinField::clickStepsOnReleaseOverArrow()
{
    QWidget *up = m_spin->upButton();
    QWidget *down = m_spin->downButton();
    QCOMPARE(up->focusPolicy(), Qt::NoFocus);
    QCOMPARE(down->focusPolicy(), Qt::NoFocus);
    QCOMPARE(up->accessibleName(), QStringLiteral("+1"));
    QCOMPARE(down->accessibleName(), QStringLiteral("-1"));

    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(m_spin->value(), 30); // a press alone does not step
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(m_spin->value(), 31);
    // The arrows refuse focus, yet a click moves it from the first line edit into the editor.
    QCOMPARE(QApplication::focusWidget(), m_spin->editor());

    QTest::mousePress(down, Qt::LeftButton);
    QTest::mouseMove(down, outsideOf(down));
    // The press was on the arrow but the release is not, which abandons the step.
    QTest::mouseRelease(down, Qt::LeftButton, {}, outsideOf(down));
    QCOMPARE(m_spin->value(), 31);

    QTest::mousePress(down, Qt::LeftButton);
    QTest::mouseMove(down, outsideOf(down));
    // Without a position the pointer goes to the arrow's centre. Leaving does not end the press,
    // so the release steps again.
    QTest::mouseMove(down);
    QTest::mouseRelease(down, Qt::LeftButton);
    QCOMPARE(m_spin->value(), 30);

    QTest::mouseClick(up, Qt::RightButton);
    QCOMPARE(m_spin->value(), 30);

    // A quick double click delivers its second press as a double-click event.
    QTest::mouseClick(up, Qt::LeftButton);
    // The click before made it 31; if the arrow ignored this event as a press, the release would
    // leave it there instead of at 32.
    QTest::mouseDClick(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(m_spin->value(), 32);
}

void TstSpinField::keyboardFocusSelectsAll_data()
{
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<bool>("selectsAll");

    QTest::newRow("tab") << Focus::Tab << true;
    QTest::newRow("backtab") << Focus::Backtab << true;
    QTest::newRow("programmatic") << Focus::Programmatic << true;
    QTest::newRow("window activation") << Focus::WindowActivation << true;
    // A click places the cursor, so selecting everything would undo what the user aimed at.
    QTest::newRow("mouse click") << Focus::MouseClick << false;
}

void TstSpinField::keyboardFocusSelectsAll()
{
    QFETCH(Focus, focus);
    QFETCH(bool, selectsAll);
    QLineEdit *editor = m_spin->editor();

    switch (focus) {
    case Focus::Tab:
        QTest::keyClick(m_before, Qt::Key_Tab);
        break;
    case Focus::Backtab:
        // init() left focus in the edit before the field; going backwards has to start from the
        // one after it.
        m_after->setFocus();
        QTest::keyClick(m_after, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Focus::Programmatic:
        m_spin->setFocus();
        break;
    case Focus::WindowActivation: {
        // The editor has focus but no selection before the window loses activation, so a selection
        // found afterwards comes from its return.
        m_spin->editor()->setFocus(Qt::MouseFocusReason);
        editor->deselect();
        // Lives until the end of this case, so the main window regains activation by request and
        // not because this one closed.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!editor->hasSelectedText());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        break;
    }
    case Focus::MouseClick:
        // Two pixels from the right edge, at half the editor's height.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, editor->height() / 2));
        break;
    }

    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(editor->selectedText(), selectsAll ? QStringLiteral("30") : QString());
    if (selectsAll) {
        // Proves that the selection works for typing: 7 replaces "30", where a bare cursor would
        // have given a longer text.
        QTest::keyClick(editor, Qt::Key_7);
        QCOMPARE(m_spin->text(), QStringLiteral("7"));
    }
}

void TstSpinField::styleAndLayout()
{
    QWidget parent;
    // Built without a bell, and deleted by its parent on the stack.
    auto *spin = new SpinField(&parent);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::yellow);
    QFont font;
    font.setPixelSize(11);
    spin->setPalette(palette);
    spin->setFont(font);
    // A tight rectangle, so that the checks below show both arrows and a two-digit text still fit.
    spin->setGeometry(5, 5, 41, 22);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // The cast gives the braced list one element type, without which the loop would not compile.
    // Palette and font were set on the field alone and must reach its children.
    for (QWidget *child : {static_cast<QWidget *>(spin->editor()), spin->upButton(), spin->downButton()}) {
        QCOMPARE(child->palette().color(QPalette::Text), QColor(Qt::yellow));
        QCOMPARE(child->font().pixelSize(), 11);
        QVERIFY(spin->rect().contains(child->geometry()));
    }
    const QRect up = spin->upButton()->geometry();
    const QRect down = spin->downButton()->geometry();
    QCOMPARE(up.width(), SpinField::arrowWidth);
    QVERIFY(!up.intersects(down));
    QVERIFY(!up.intersects(spin->editor()->geometry()));
    // An odd height cannot be halved evenly, so one arrow may be a pixel taller.
    QVERIFY(qAbs(up.height() - down.height()) <= 1);
    QVERIFY(spin->editor()->width() >= spin->editor()->fontMetrics().horizontalAdvance(QStringLiteral("30")));
}

QTEST_MAIN(TstSpinField)
#include "tst_spinfield.moc"
