// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/display.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace platform::qt {

// Judges the display by the environment alone, then catches what that check cannot see. A variable
// that is set but names a dead server passes displayAvailable, and Qt's fatal message for it
// reaches the handler installed by DisplayFailureGuard, which prints one line and exits with
// status 1.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A platform plugin chosen by name (offscreen, vnc...) needs no server.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    // Windows and macOS always have their own window system.
    return true;
#endif
}

void prepareWindowSystem()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // A value already in the environment wins, even an empty one.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
#endif
}

namespace {

// One slot for the process, so guards must not nest: an inner one would store
// reportUnreachableDisplay here, and forwarding would call itself without end.
QtMessageHandler previousHandler = nullptr;

void reportUnreachableDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "Не удалось подключиться к графическому дисплею%s%s%s.\n", display.isEmpty() ? "" : " «",
                 display.constData(), display.isEmpty() ? "" : "»");
    // _Exit flushes no streams and runs no destructors, so the message goes out first; returning
    // instead would let Qt abort.
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

DisplayFailureGuard::DisplayFailureGuard() { previousHandler = qInstallMessageHandler(reportUnreachableDisplay); }

DisplayFailureGuard::~DisplayFailureGuard() { qInstallMessageHandler(previousHandler); }

} // namespace platform::qt
