// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conformance suite's driver for the Qt backend, run offscreen.

#include "driver.h"

#include "platform/controls/input.h"
#include "platform/qt/native.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace driver {

namespace {

// The deepest widget under a point of a control, and the point in its own coordinates.
std::pair<QWidget *, QPoint> widgetAt(const platform::Control &control, platform::Point at)
{
    QWidget *window = platform::qt::nativeWidget(control.screen());
    QPoint inWindow;
    if (QWidget *own = platform::qt::nativeWidget(control))
        inWindow = own->mapTo(window, QPoint(at.x, at.y));
    else
        inWindow = QPoint(platform::controls::screenRect(control).left + at.x,
                          platform::controls::screenRect(control).top + at.y);
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = window;
    return {target, target->mapFrom(window, inWindow)};
}

// The widget the last press went to, which gets the release as the window system's grab does.
QPointer<QWidget> grabbed;

Qt::Key qtKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::BackTab:
        return Qt::Key_Backtab;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::Space:
        return Qt::Key_Space;
    }
    return Qt::Key_unknown;
}

} // namespace

const char *backendName() { return "qt"; }

std::shared_ptr<void> start(int &argc, char **argv)
{
    auto application = std::make_shared<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return application;
}

void pressKey(Key key)
{
    // With no control focused, the key goes to the active window, as the window system sends it.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, qtKey(key), key == Key::BackTab ? Qt::ShiftModifier : Qt::NoModifier);
}

void typeText(const std::string &text)
{
    for (const QChar c : QString::fromStdString(text)) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void press(const platform::Control &control, platform::Point at)
{
    const auto [target, local] = widgetAt(control, at);
    grabbed = target;
    QTest::mousePress(target, Qt::LeftButton, {}, local);
}

void release(const platform::Control &control, platform::Point at)
{
    const auto [target, local] = widgetAt(control, at);
    QWidget *receiver = grabbed ? grabbed.data() : target;
    grabbed = nullptr;
    const QPoint inReceiver = receiver->mapFromGlobal(target->mapToGlobal(local));
    QTest::mouseRelease(receiver, Qt::LeftButton, {}, inReceiver);
}

void click(const platform::Control &control, platform::Point at)
{
    press(control, at);
    release(control, at);
}

void wait(int ms) { QTest::qWait(ms); }

std::optional<platform::Colour> pixel(const platform::Screen &screen, platform::Point at)
{
    const QImage shown = platform::qt::nativeWidget(screen)->grab(QRect(at.x, at.y, 1, 1)).toImage();
    const QRgb rgb = shown.pixel(0, 0);
    return platform::Colour{uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb))};
}

void requestClose(platform::Screen &screen) { platform::qt::nativeWidget(screen)->close(); }

bool endsTheLoop(const std::function<void()> &action)
{
    // Once the action has returned, a loop not asked to end is ended a moment later with -1.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    QTimer::singleShot(0, [&] {
        action();
        limit.start(200);
    });
    return QApplication::exec() == 0;
}

std::vector<ShownBox> boxesShownBy(const std::function<void()> &action)
{
    std::vector<ShownBox> boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(10);
    action();
    return boxes;
}

std::string programFilePath() { return QCoreApplication::applicationFilePath().toStdString(); }

} // namespace driver
