#include "shell/screens.h"

#include "platform/fonts.h"
#include "platform/mediaplayer.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Without a display Qt would abort with a core dump; say it plainly instead.
bool displayAvailable()
{
    const auto isSet = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("korvalen: нет графического дисплея (переменная DISPLAY не задана).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    platform::installFontSubstitutes();
    platform::MediaPlayer::preloadSoundFont();

    int status = 0;
    try {
        createScreens();
        status = QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        status = 1;
    }
    destroyScreens();
    return status;
}
