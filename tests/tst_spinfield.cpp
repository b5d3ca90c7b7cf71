// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/core/bell.h"
#include "platform/core/looks.h"
#include "platform/editbox.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/native.h"
#include "platform/screen.h"
#include "platform/spinfield.h"

#include <QtTest>
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The count field on a screen of its own, between two edit boxes, driven through its window
// as a player drives it.
using platform::SpinField;

// Counts rings instead of making a sound, so that a test can compare the number of beeps with what
// it expects.
class CountingBell final : public platform::Bell {
public:
    void ring() override { ++rings; }
    int rings = 0;
};

class FieldScreen final : public platform::Screen { };

// Qt Test runs init() and cleanup() around each test function and each data row, so every row
// starts with a new screen, the text "30", the focus in the first edit box and the counters at
// zero. The field is drawn in the screen's window, so keys and clicks meant for it are sent to
// window(), at points worked out by part().
class TstSpinField : public QObject {
    Q_OBJECT

private slots:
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
    void editBoxTellsEveryTextItIsGiven();

private:
    // The two ways of stepping; steps() runs every row through both.
    enum class Step { Key, Click };
    // The ways the focus can reach the field. All but MouseClick must leave its text wholly
    // selected.
    enum class Focus { Tab, Backtab, Programmatic, WindowActivation, MouseClick };

    QWidget *window() const { return platform::qt::nativeWidget(*m_screen); }
    QString text() const { return QString::fromStdString(m_spin->text()); }
    // Goes straight to the field and past its check of typed keys, so a test can start from text
    // such as "abc", which typing would refuse.
    void setText(const QString &text) { m_spin->setText(text.toStdString()); }
    // The field's text when it is wholly selected, else nothing.
    QString selectedText() const
    {
        // The selection is read from the control's inner state. An empty result means either that
        // the text is not wholly selected or that there is no text, so compare it only with a
        // field known to hold some.
        const platform::ControlImpl &field = platform::implOf(*m_spin);
        return field.selectedAll && !field.text.empty() ? QString::fromStdString(field.text) : QString();
    }
    // A part of the field in the window: its editor or an arrow.
    QRect part(const platform::Rect &inField) const
    {
        const platform::Rect r = m_spin->geometry();
        return QRect(r.left + inField.left, r.top + inField.top, inField.width, inField.height);
    }
    // Laid out from the field's size alone, so the rectangles count from the field's own corner;
    // part() moves them into the window.
    platform::looks::SpinParts parts() const
    {
        const platform::Rect r = m_spin->geometry();
        return platform::looks::spinParts({r.width, r.height});
    }
    QPoint upArrow() const { return part(parts().up).center(); }
    QPoint downArrow() const { return part(parts().down).center(); }
    // Moves left by the field's width and 20 pixels more, which leaves the field from any point in
    // it. For the 41-pixel field at x = 10 the shift is 61, so a point at x = 50 ends at -11.
    QPoint outsideOf(QPoint arrow) const { return arrow - QPoint(m_spin->geometry().width + 20, 0); }
    // A click in the editor, near its end: the caret goes there, nothing is selected.
    void clickEditor() const
    {
        // Being near the end matters to typedKeys(): a digit typed after this click is added
        // behind "12" rather than put inside it.
        const QRect editor = part(parts().editor);
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(editor.right() - 1, editor.center().y()));
    }
    // Asks the screen and not Qt: while the drawn field has the focus, Qt's focus widget is the
    // whole window.
    platform::Control *focused() const { return platform::controls::focusedControl(*m_screen); }
    // The field's text changes a screen reader hears of.
    int textChanges() const { return m_textChanges; }

    // Static because Qt takes a plain function pointer as its update handler; what it records has
    // to be static for the same reason.
    static void countChanges(QAccessibleEvent *event);

    // The controls below are made with a reference to this screen, so they must be destroyed
    // before it; cleanup() does so after each test.
    std::unique_ptr<FieldScreen> m_screen;
    std::unique_ptr<platform::EditBox> m_before;
    std::unique_ptr<SpinField> m_spin;
    std::unique_ptr<platform::EditBox> m_after;
    // The field is given this bell's address in init(), so the bell must outlive the field:
    // cleanup() destroys the field while this member still exists.
    CountingBell m_bell;
    // Counts only updates that replace text, not plain insertions or removals.
    static inline int m_textChanges = 0;
    // Each text change told: the object and the text it put in (none for a removal).
    static inline std::vector<std::pair<QObject *, QString>> m_told;
};

Q_DECLARE_METATYPE(Qt::Key)

void TstSpinField::countChanges(QAccessibleEvent *event)
{
    // The type tells which event class the object really is, so each cast is made only under its
    // own case. A removal is recorded as an empty string, which lets a test see a clearing in the
    // same list as the texts put in.
    switch (event->type()) {
    case QAccessible::TextUpdated:
        ++m_textChanges;
        m_told.emplace_back(event->object(), static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted());
        break;
    case QAccessible::TextInserted:
        m_told.emplace_back(event->object(), static_cast<QAccessibleTextInsertEvent *>(event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        m_told.emplace_back(event->object(), QString());
        break;
    default:
        break;
    }
}

// Runs once, before the first init(), so each field is made with this locale and with
// accessibility already on.
void TstSpinField::initTestCase()
{
    // A locale whose decimal separator is a comma, so a point must be refused.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // As a screen reader's bridge turns it on: the field's changes are then told.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(countChanges);
}

void TstSpinField::init()
{
    m_screen = std::make_unique<FieldScreen>();
    const platform::Look look;
    m_before = std::make_unique<platform::EditBox>(*m_screen, platform::Rect{10, 10, 100, 22}, look);
    m_spin = std::make_unique<SpinField>(*m_screen, platform::Rect{10, 40, 41, 22}, look, &m_bell);
    m_after = std::make_unique<platform::EditBox>(*m_screen, platform::Rect{10, 70, 100, 22}, look);
    // Puts the field between the boxes, so that Tab from the first and Backtab from the last both
    // arrive at it.
    m_screen->setFocusOrder({m_before.get(), m_spin.get(), m_after.get()});
    setText(QStringLiteral("30"));
    m_before->setFocus();
    m_screen->showScreen();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    // Set again now that the window is active, whatever activation did with the focus. The field
    // must not start out focused, or the tests of how focus reaches it would prove nothing.
    m_before->setFocus();
    QCOMPARE(focused(), m_before.get());
    // The screen reader's view of the field, made so its changes are told.
    QAccessibleInterface *screen = QAccessible::queryAccessibleInterface(window());
    for (int i = 0; i < screen->childCount(); ++i)
        screen->child(i)->text(QAccessible::Name);
    // Cleared last, so that nothing the setup itself rang or told is counted against the test.
    m_bell.rings = 0;
    m_textChanges = 0;
}

// Takes things down in the reverse order of init(), the screen last, since the controls refer to
// it.
void TstSpinField::cleanup()
{
    m_after.reset();
    m_spin.reset();
    m_before.reset();
    m_screen.reset();
}

// Each row is one key press with the caret at the end of "12": "expected" is the text afterwards
// and "beeps" the number of rings.
void TstSpinField::typedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // A value must have exactly its column's type, so the modifiers are wrapped as flags and the
    // keys cast to int throughout the table.
    const Qt::KeyboardModifiers none;
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << "0"
                             << "120" << 0;
    QTest::newRow("digit 9") << int(Qt::Key_9) << none << "9"
                             << "129" << 0;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5"
                                  << "125" << 0;
    QTest::newRow("plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "+"
                          << "12+" << 0;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-"
                           << "12-" << 0;
    QTest::newRow("decimal separator") << int(Qt::Key_Comma) << none << ","
                                       << "12," << 0;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b"
                               << "1" << 0;
    // A control character that edits nothing is let through in silence: no change and no beep.
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b"
                            << "12" << 0;
    QTest::newRow("left") << int(Qt::Key_Left) << none << ""
                          << "12" << 0;
    // Ctrl makes this a command and not a typed letter, so it does not beep, though the event
    // carries the text "a".
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "a"
                            << "12" << 0;

    // From here on the keys are refused: the text stays "12" and the bell rings once.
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
    // Unlike Escape, Return is refused with a beep although it too carries a control character.
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r"
                            << "12" << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                  << "12" << 1;
    // AltGr arrives as Ctrl and Alt together. That still types a character, so it is judged as one
    // and refused, where Ctrl alone would pass.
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

    setText(QStringLiteral("12"));
    // A click gives the focus without selecting. Focus set by setFocus() would select "12", and
    // typing 0 would then give "0" instead of "120".
    clickEditor();
    QCOMPARE(focused(), m_spin.get());
    // Built by hand so that key, modifiers and text are exactly those of the row; sendEvent()
    // delivers it at once, so the result can be checked straight away.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QApplication::sendEvent(window(), &press);

    QCOMPARE(text(), expected);
    QCOMPARE(m_bell.rings, beeps);
}

void TstSpinField::pasteIsTakenUnchanged()
{
    const QString pasted = QStringLiteral(" x 1.5\ty");
    QApplication::clipboard()->setText(pasted);
    // Focus set this way selects the whole text, so the paste replaces "30" instead of joining it.
    m_spin->setFocus();
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(text(), pasted);
    // Only typing is checked character by character; pasted text stays as it is, and text that is
    // no number has the value 0.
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
    // The largest 32-bit int: the step stops there instead of overflowing, so the text does not
    // change and no change may be told.
    QTest::newRow("stays at max") << "2147483647" << 1 << "2147483647";
}

void TstSpinField::steps()
{
    QFETCH(QString, start);
    QFETCH(int, delta);
    QFETCH(QString, expected);

    for (const Step step : {Step::Key, Step::Click}) {
        setText(start);
        clickEditor();
        // Nothing is selected before the step, so a selection found afterwards is the step's own
        // doing.
        QCOMPARE(selectedText(), QString());
        // Cleared after setText(), whose own change must not be counted with the step's.
        m_textChanges = 0;
        if (step == Step::Key)
            QTest::keyClick(window(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(window(), Qt::LeftButton, {}, delta > 0 ? upArrow() : downArrow());

        QCOMPARE(text(), expected);
        QCOMPARE(selectedText(), expected);
        // From "30" to "31" is one change told; at the maximum the text is selected again but
        // nothing is told.
        QCOMPARE(textChanges(), start == expected ? 0 : 1);
        QCOMPARE(m_bell.rings, 0);
    }
}

void TstSpinField::clickStepsOnReleaseOverArrow()
{
    // The arrows are no stops of their own: the field steps by them and keeps the focus; a
    // screen reader steps it by its actions.
    QAccessibleInterface *field = nullptr;
    QAccessibleInterface *screen = QAccessible::queryAccessibleInterface(window());
    // Finds the field's accessible object by position: its rectangle is in screen coordinates, so
    // the arrow's point is mapped from the window first.
    for (int i = 0; i < screen->childCount(); ++i) {
        if (screen->child(i)->rect().contains(window()->mapToGlobal(upArrow())))
            field = screen->child(i);
    }
    QVERIFY(field && field->actionInterface());
    QVERIFY(field->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    QVERIFY(field->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    const QPoint up = upArrow();
    const QPoint down = downArrow();

    QTest::mousePress(window(), Qt::LeftButton, {}, up);
    QCOMPARE(m_spin->value(), 30); // a press alone does not step
    QTest::mouseRelease(window(), Qt::LeftButton, {}, up);
    QCOMPARE(m_spin->value(), 31);
    QCOMPARE(focused(), m_spin.get());
    QCOMPARE(QApplication::focusWidget(), window());

    // Released away from the arrow, the press is dropped and the value stays 31.
    QTest::mousePress(window(), Qt::LeftButton, {}, down);
    QTest::mouseMove(window(), outsideOf(down));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, outsideOf(down));
    QCOMPARE(m_spin->value(), 31);

    // Leaving the arrow does not end the press: back over it, the release steps from 31 to 30.
    QTest::mousePress(window(), Qt::LeftButton, {}, down);
    QTest::mouseMove(window(), outsideOf(down));
    QTest::mouseMove(window(), down);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, down);
    QCOMPARE(m_spin->value(), 30);

    QTest::mouseClick(window(), Qt::RightButton, {}, up);
    QCOMPARE(m_spin->value(), 30);

    // A quick double click delivers its second press as a double-click event.
    QTest::mouseClick(window(), Qt::LeftButton, {}, up);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, up);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, up);
    // The first click makes 31, and the double-click press with its release makes 32, so no fast
    // click is lost.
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
    QTest::newRow("mouse click") << Focus::MouseClick << false;
}

void TstSpinField::keyboardFocusSelectsAll()
{
    QFETCH(Focus, focus);
    QFETCH(bool, selectsAll);

    switch (focus) {
    case Focus::Tab:
        QTest::keyClick(platform::qt::nativeWidget(*m_before), Qt::Key_Tab);
        break;
    case Focus::Backtab:
        // The focus starts in the box before the field, so it is moved past the field first for
        // Backtab to come back to it.
        m_after->setFocus();
        QTest::keyClick(platform::qt::nativeWidget(*m_after), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Focus::Programmatic:
        m_spin->setFocus();
        break;
    case Focus::WindowActivation: {
        // Gives the field the focus with nothing selected, so that the selection checked at the
        // end can only come from the window becoming active again.
        clickEditor();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(selectedText(), QString());
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        break;
    }
    case Focus::MouseClick:
        clickEditor();
        break;
    }

    QCOMPARE(focused(), m_spin.get());
    QVERIFY(m_spin->hasFocus());
    QCOMPARE(selectedText(), selectsAll ? QStringLiteral("30") : QString());
    if (selectsAll) {
        // Shows that the selection is real to typing: 7 replaces "30" and does not make "307".
        QTest::keyClick(window(), Qt::Key_7);
        QCOMPARE(text(), QStringLiteral("7"));
    }
}

void TstSpinField::styleAndLayout()
{
    // Yellow on black in an 11-pixel font: the editor and both arrows show the text colour,
    // inside the field, side by side without overlapping.
    const platform::Look look{platform::Font{"MS Sans Serif", 11, false}, platform::Colour{0xFF, 0xFF, 0x00},
                              platform::Colour{0, 0, 0}};
    // A second field, placed to the right of the others so that nothing overlaps it. It is local,
    // so it is gone before cleanup() destroys the screen.
    SpinField spin(*m_screen, platform::Rect{200, 5, 41, 22}, look);
    spin.setText("30");
    const QImage shown = window()->grab().toImage();
    const platform::looks::SpinParts fieldParts = platform::looks::spinParts({41, 22});
    const QRect field(200, 5, 41, 22);
    const auto inWindow = [&](const platform::Rect &r) { return QRect(200 + r.left, 5 + r.top, r.width, r.height); };
    for (const platform::Rect &piece : {fieldParts.editor, fieldParts.up, fieldParts.down}) {
        const QRect r = inWindow(piece);
        QVERIFY(field.contains(r));
        bool yellow = false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The limits let smoothed edges count as yellow: (200, 200, 0) passes, while the
                // black background does not.
                yellow = yellow || (c.red() > 160 && c.green() > 160 && c.blue() < 100);
            }
        }
        QVERIFY2(yellow, qPrintable(QStringLiteral("no yellow at %1,%2").arg(r.x()).arg(r.y())));
    }
    QCOMPARE(platform::qt::cachedFont(look.font).pixelSize(), 11);
    const QRect up = inWindow(fieldParts.up);
    const QRect down = inWindow(fieldParts.down);
    const QRect editor = inWindow(fieldParts.editor);
    QCOMPARE(up.width(), SpinField::arrowWidth);
    QVERIFY(!up.intersects(down));
    QVERIFY(!up.intersects(editor));
    // A height that does not divide evenly may leave one arrow a pixel taller than the other.
    QVERIFY(qAbs(up.height() - down.height()) <= 1);
    QVERIFY(editor.width()
            >= QFontMetrics(platform::qt::cachedFont(look.font)).horizontalAdvance(QStringLiteral("30")));
}

void TstSpinField::editBoxTellsEveryTextItIsGiven()
{
    // The game's letter box may be given the same letter twice running: both are heard. An
    // empty box cleared again is left alone.
    QWidget *edit = platform::qt::nativeWidget(*m_after);
    // init() does not clear this list, so entries from the setup and from earlier tests are
    // dropped here.
    m_told.clear();
    for (const char *given : {"А", "А", "Б", "", ""})
        m_after->setText(given);
    QStringList told;
    // The handler hears of every object's changes, so only those of this box are kept.
    for (const auto &[object, inserted] : m_told) {
        if (object == edit)
            told << inserted;
    }
    // Five calls give four entries: the repeated letter is told twice, the first clearing appears
    // as an empty string, and the second clearing tells nothing.
    QCOMPARE(told, (QStringList{QStringLiteral("А"), QStringLiteral("А"), QStringLiteral("Б"), QString()}));
}

QTEST_MAIN(TstSpinField)
#include "tst_spinfield.moc"
