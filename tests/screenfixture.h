// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the Qt tests that drive the real screens or answer error boxes.

#include "fixture.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"
#include "tutorial/unit3.h"

#include "platform/checkbox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/picturebutton.h"
#include "platform/qt/convert.h"
#include "platform/qt/native.h"
#include "platform/controls/input.h"
#include "platform/spinfield.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Creates the screens once, with music off so no sound device is needed.
inline void setUpScreens(const ScreenSetup &setup = {})
{
    QApplication::setQuitOnLastWindowClosed(false);
    createScreens(setup);
    Form2->CheckBox1->setChecked(false);
}

// Round settings on the menu screen.
inline void chooseSettings(bool hard, bool latin, const QString &count)
{
    (hard ? Form2->RadioButton1 : Form2->RadioButton2)->setChecked(true);
    (latin ? Form2->RadioButton4 : Form2->RadioButton3)->setChecked(true);
    Form2->SpinEdit1->setText(count.toStdString());
}

// Types text as key presses carrying each character, Cyrillic included.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Into a native edit as its own keys; a control the shared layer draws takes them through its
// window once it has the focus, as a player's would after a click.
inline void typeText(const platform::Control &control, const QString &text)
{
    if (QWidget *own = platform::qt::nativeWidget(control)) {
        typeText(own, text);
        return;
    }
    const_cast<platform::Control &>(control).setFocus();
    typeText(platform::qt::nativeWidget(control.screen()), text);
}

inline void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

// The middle of a control, in its screen's window.
inline QPoint middleOf(const platform::Control &control)
{
    const platform::Rect r = platform::controls::screenRect(control);
    return QPoint(r.left + r.width / 2, r.top + r.height / 2);
}

inline void click(const platform::Control &button)
{
    if (QWidget *own = platform::qt::nativeWidget(button))
        click(own);
    else
        QTest::mouseClick(platform::qt::nativeWidget(button.screen()), Qt::LeftButton, {}, middleOf(button));
}

template <class ControlType> void click(const std::unique_ptr<ControlType> &button) { click(*button); }

template <class ControlType> void typeText(const std::unique_ptr<ControlType> &control, const QString &text)
{
    typeText(*control, text);
}

// Our UTF-8 text as Qt's, for comparisons.
inline QString qs(const std::string &text) { return QString::fromStdString(text); }

inline QStringList qs(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << QString::fromStdString(line);
    return list;
}

// The screen's window and its surface.
inline QWidget *window(const platform::Screen &screen) { return platform::qt::nativeWidget(screen); }

inline QImage &surface(const platform::Screen &screen) { return platform::qt::nativeSurface(screen); }

// The widget behind a control.
template <class ControlType> QWidget *w(const std::unique_ptr<ControlType> &control)
{
    return platform::qt::nativeWidget(*control);
}

// Runs `tick` every few milliseconds while the current action (a round) runs nested waits.
class Ticker {
public:
    Ticker(int intervalMs, std::function<void()> tick)
    {
        m_timer.setInterval(intervalMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Runs a callback once, after ms, from within whatever waits then.
inline void after(int ms, std::function<void()> action)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, QApplication::instance(), std::move(action));
}

// The points of a line as Qt's points.
inline QList<QPoint> linePoints(QPoint start, QPoint end)
{
    QList<QPoint> points;
    for (const platform::Point p : linePoints(platform::Point{start.x(), start.y()}, platform::Point{end.x(), end.y()}))
        points << QPoint(p.x, p.y);
    return points;
}

// An error box as it was seen, with the screens behind it.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool menuVisible = false;
    bool gameVisible = false;
};

// Answers every error box that comes up while it lives, noting what it showed.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxes.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                          Form2 && Form2->isVisible(), Form1 && Form1->isVisible()});
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }

    QList<SeenBox> boxes;

private:
    QTimer m_timer;
};
