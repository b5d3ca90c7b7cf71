#include "shell/screens.h"

#include "menu/unit2.h"

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/imagedecoder.h"
#include "platform/mediaplayer.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <exception>

namespace {

// Starts loading the SoundFont once the menu has been painted, so the load does not
// compete with start-up for the processor.
class PreloadAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { platform::MediaPlayer::preloadSoundFont(); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Without a display Qt would abort with a core dump; say it plainly instead.
    if (!platform::displayAvailable()) {
        std::fputs("korvalen: нет графического дисплея (переменная DISPLAY не задана).\n", stderr);
        return 1;
    }
    platform::prepareWindowSystem();
    std::optional<platform::DisplayFailureGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    // The pictures decode while the fonts and the screens are set up. Not before the
    // application exists: the first thread to make a Qt object becomes Qt's main thread.
    platform::prefetchPictures(QStringLiteral(":/"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.korvalen.Korvalen"));
    platform::installFontSubstitutes();

    int status = 0;
    PreloadAfterFirstPaint preload;
    try {
        createScreens();
        Form2->installEventFilter(&preload);
        status = QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvalen: %s\n", error.what());
        status = 1;
    }
    destroyScreens();
    return status;
}
