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
#include <cstdlib>
#include <exception>

namespace {

QtMessageHandler qtHandler = nullptr;

// A display that is named but cannot be reached makes Qt give up with a fatal
// message and abort; end with our own message and status instead.
void reportUnreachableDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "korvalen: не удалось подключиться к графическому дисплею%s%s%s.\n",
                 display ? " «" : "", display ? display : "", display ? "»" : "");
    std::fflush(stderr);
    std::_Exit(1);
}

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
    // The pictures decode while the display connection and the fonts are set up.
    platform::prefetchPictures(QStringLiteral(":/"));
    qtHandler = qInstallMessageHandler(reportUnreachableDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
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
