// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box and the guard that every action and show notification runs through.

#include "screenfixture.h"

#include "platform/error.h"
#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"
#include "platform/qt/errorboxinside.h"
#include "platform/screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Its show notification always fails, after noting whether the screen was already visible at that
// moment.
class FailingScreen : public platform::Screen {
public:
    // Starts as true, so the test also fails if the notification never ran.
    bool visibleDuringShow = true;

protected:
    void FormShow() override
    {
        visibleDuringShow = isVisible();
        throw platform::Error("Файл не найден");
    }
};

// A screen's window: its picture buttons are drawn on it and take its clicks.
class ClickedScreen : public QWidget {
public:
    // Counts the presses that reach the screen itself, including those that a child ignores, since
    // Qt passes these on to the parent.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TstErrorBox : public QObject {
    Q_OBJECT

private slots:
    // The expected captions are the file name up to its first full stop, with the first letter as
    // it is and the rest in lower case: KORVALEN.EXE gives Korvalen, while korvalen stays
    // korvalen.
    void caption_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "/usr/games/korvalen"
                               << "korvalen";
        QTest::newRow("upper case with extension") << "C:/Games/KORVALEN.EXE"
                                                   << "Korvalen";
        QTest::newRow("cut at first full stop") << "/opt/Space.Game.bin"
                                                << "Space";
        QTest::newRow("one letter") << "/x/K"
                                    << "K";
        // The backslash ends a folder name too, on every platform the test runs on.
        QTest::newRow("Windows folder") << "C:\\Games\\Korvalen.exe"
                                        << "Korvalen";
    }

    void caption()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(QString::fromStdString(platform::errorBoxCaption(path.toStdString())), caption);
    }

    // A full stop is added when the last character sorts after the full stop itself (0x2E). The
    // comma (0x2C) and the hyphen (0x2D) come before it and stay as they are; the slash (0x2F) is
    // the first that gets one. Cyrillic letters lie far above and get one too. An empty message
    // stays empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Файл не найден"
                                << "Файл не найден.";
        QTest::newRow("full stop") << "Готово."
                                   << "Готово.";
        QTest::newRow("space sorts before") << "конец "
                                            << "конец ";
        QTest::newRow("comma sorts before") << "a,"
                                            << "a,";
        QTest::newRow("hyphen sorts before") << "a-"
                                             << "a-";
        QTest::newRow("slash sorts after") << "a/"
                                           << "a/.";
        QTest::newRow("digit sorts after") << "код 7"
                                           << "код 7.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(platform::errorBoxText(message.toStdString())), shown);
    }

    void guardShowsErrorAndCarriesOn()
    {
        // Has to exist before the failing action runs, since the box opens inside runGuarded().
        BoxAnswerer answerer;
        // The exception stops in the guard, which tells of it only by returning false; nothing
        // here catches it.
        const bool ok = platform::runGuarded([] { throw platform::Error("Нет звука"); });
        QVERIFY(!ok);
        QCOMPARE(answerer.boxes.size(), 1);
        const SeenBox seen = answerer.boxes.first();
        // The thrown message has no full stop; the box shows it with the one that fullStopRule()
        // expects.
        QCOMPARE(seen.text, QStringLiteral("Нет звука."));
        // Worked out from the path of the running test, so the test's own file name does not
        // matter.
        QCOMPARE(seen.caption, QString::fromStdString(
                                   platform::errorBoxCaption(QCoreApplication::applicationFilePath().toStdString())));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
        // After a failure the guard still runs the next action, and gives true when nothing is
        // thrown.
        QVERIFY(platform::runGuarded([] {}));
    }

    void screenIsShownAfterFailingShowNotification()
    {
        FailingScreen screen;
        BoxAnswerer answerer;
        // Returns normally although FormShow() throws. The notification runs while the screen is
        // still hidden, and the screen appears all the same once the box has been answered.
        screen.showScreen();
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.first().text, QStringLiteral("Файл не найден."));
        QVERIFY(!screen.visibleDuringShow);
        QVERIFY(screen.isVisible());
    }

    // The box drawn inside a screen (Wayland): its caption, text and one OK button; the screen
    // under it takes no click; Return answers it, and the screen's focus comes back.
    void boxInsideTheScreen()
    {
        ClickedScreen screen;
        screen.resize(800, 600);
        QLineEdit field(&screen);
        field.setGeometry(10, 10, 100, 20);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.activateWindow();
        // The field needs the focus before the box opens, because the last check expects it back
        // there.
        field.setFocus();

        QString caption, text;
        int buttons = 0;
        bool okHadFocus = false, covered = false;
        // showErrorBoxInside() returns only when the box is answered, so the box is looked at from
        // a timer that fires while it is open. What it finds goes into the variables above and is
        // compared after the return.
        QTimer::singleShot(50, [&] {
            auto *panel = screen.findChild<QWidget *>(QStringLiteral("errorBox"));
            if (!panel)
                return;
            caption = panel->findChild<QLabel *>(QStringLiteral("caption"))->text();
            text = panel->findChild<QLabel *>(QStringLiteral("text"))->text();
            const auto all = panel->findChildren<QPushButton *>();
            buttons = int(all.size());
            // The count is tested first, so first() is never called on an empty list.
            okHadFocus = buttons == 1 && QApplication::focusWidget() == all.first();
            // The field covers x 10 to 109 and y 10 to 29, so (20, 50) lies below it and no child
            // is there unless the box is open.
            QWidget *top = screen.childAt(20, 50); // off the box: the cover
            covered = top != nullptr;
            if (top)
                QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(&screen, QPoint(20, 50)));
            // Sent to whatever has the focus, as a real key would be, so it answers the box only
            // if the focus is within it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        platform::qt::showErrorBoxInside(&screen, QStringLiteral("korvalen"), QStringLiteral("Файл не найден."));
        QCOMPARE(caption, QStringLiteral("korvalen"));
        QCOMPARE(text, QStringLiteral("Файл не найден."));
        QCOMPARE(buttons, 1);
        QVERIFY(okHadFocus);
        QVERIFY(covered);
        QCOMPARE(screen.presses, 0);
        QCOMPARE(screen.childAt(20, 50), nullptr); // the cover has gone
        QCOMPARE(QApplication::focusWidget(), &field);
    }
};

QTEST_MAIN(TstErrorBox)
#include "tst_errorbox.moc"
