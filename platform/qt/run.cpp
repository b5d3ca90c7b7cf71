// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run.h"

#include "platform/qt/afterfirstpaint.h"
#include "platform/qt/resources.h"
#include "platform/qt/display.h"
#include "platform/qt/fonts.h"
#include "platform/screen.h"
#include "platform/qt/screenwindow.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <thread>

namespace platform {

int run(int argc, char **argv, const Program &program)
{
    // Without a display Qt would abort with a core dump; say it plainly instead.
    if (!qt::displayAvailable()) {
        std::fputs("korvalen: нет графического дисплея (переменная DISPLAY не задана).\n", stderr);
        return 1;
    }
    qt::prepareWindowSystem();
    // Reading the font configuration takes as long as connecting to the display: overlap them.
    std::thread fontConfiguration = qt::readFontConfiguration();
    std::optional<qt::DisplayFailureGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    // The pictures are decoded as they are first painted (the picture buttons' small faces
    // as they are made): decoding them all ahead cost the menu memory and start-up processor
    // time for the screens behind it.
    QApplication::setQuitOnLastWindowClosed(false);
    qt::loadBuiltInResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.korvalen.Korvalen"));
    qt::installFontSubstitutes();

    int status = 0;
    qt::AfterFirstPaint afterFirstPaint(program.afterFirstPaint);
    try {
        program.createScreens();
        if (Screen *main = Screen::mainScreen())
            afterFirstPaint.watch(qt::screenWidget(*main));
        status = QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        status = 1;
    }
    program.destroyScreens();
    fontConfiguration.join();
    // Qt 6.4's Wayland teardown can wait for ever on its event thread (the display's destructor
    // joins a thread stuck reading events): the screens and the music are gone by now, so on
    // Wayland the process ends here, with nothing left to save.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace platform
