// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run.h"

#include "platform/pictures.h"
#include "platform/qt/display.h"
#include "platform/qt/fonts.h"
#include "platform/screen.h"
#include "platform/qt/screenimpl.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

namespace platform {

namespace {

// Runs a callback once the watched window has been painted for the first time.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> callback) : callback(std::move(callback)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (callback)
                    callback();
            });
        }
        return false;
    }

private:
    std::function<void()> callback;
};

} // namespace

int run(int argc, char **argv, const Program &program)
{
    // Without a display Qt would abort with a core dump; say it plainly instead.
    if (!displayAvailable()) {
        std::fputs("korvalen: нет графического дисплея (переменная DISPLAY не задана).\n", stderr);
        return 1;
    }
    prepareWindowSystem();
    // Reading the font configuration takes as long as connecting to the display: overlap them.
    std::thread fontConfiguration = readFontConfiguration();
    std::optional<DisplayFailureGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    // The pictures decode while the fonts and the screens are set up. Not before the
    // application exists: the decoding thread reads Qt's resources, and the first thread
    // to touch Qt becomes its main thread.
    prefetchBuiltInPictures();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.korvalen.Korvalen"));
    installFontSubstitutes();

    int status = 0;
    AfterFirstPaint afterFirstPaint(program.afterFirstPaint);
    try {
        program.createScreens();
        if (Screen *main = Screen::mainScreen())
            implOf(*main).widget()->installEventFilter(&afterFirstPaint);
        status = QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        status = 1;
    }
    program.destroyScreens();
    fontConfiguration.join();
    return status;
}

} // namespace platform
