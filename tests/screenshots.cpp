// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The README's screenshots, taken from the real screens over the Qt backend on Qt's offscreen
// platform at 1024 × 768: the menu as it starts, the tutorial, and the game screen while the
// laser shoots down the first letter's ball. With --check, compares them with the pictures in
// a folder instead of writing them, and fails when any differs; --self-test only makes sure
// that the comparison tells each picture in the folder from a copy with one pixel changed.
//
// Usage: screenshots [--check | --self-test] folder

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"
#include "tutorial/unit3.h"

#include "platform/checkbox.h"
#include "platform/editbox.h"
#include "platform/groupbox.h"
#include "platform/label.h"
#include "platform/picturebutton.h"
#include "platform/qt/native.h"
#include "platform/run.h"
#include "platform/shape.h"
#include "platform/spinfield.h"

#include "platform/core/random.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

std::map<std::string, QImage> shots;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QImage shotOf(const platform::Screen &screen)
{
    return platform::qt::nativeWidget(screen)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the laser's first line shows, from the guns at (536, 160).
bool laserShown()
{
    const QImage &surface = platform::qt::nativeSurface(*Form1);
    for (int y = 159; y <= 161; ++y)
        for (int x = 535; x <= 537; ++x)
            if (surface.pixel(x, y) == qRgb(0xFF, 0xFF, 0x00))
                return true;
    return false;
}

// The clock the round's waits read: a millisecond passes at each reading, so the round takes
// the same steps on a loaded machine too. At each reading the player looks at the game screen:
// the letter is typed when the ball has flown 50 steps, and the screen is shot while the laser
// is on.
class PlayingClock final : public platform::Clock {
public:
    int64_t nanoseconds() const override
    {
        m_ns += 1000000;
        play();
        return m_ns;
    }
    uint32_t milliseconds() const override { return uint32_t(m_ns / 1000000); }

private:
    static void play()
    {
        if (!Form1 || !Form1->isVisible() || shots.count("game.png"))
            return;
        if (Form1->Shape1->left() == 2 * 250 - 100 && Form1->Edit1->text().empty())
            Form1->Edit1->setText(Form1->Edit2->text());
        else if (!Form1->Edit1->text().empty() && laserShown())
            shots["game.png"] = shotOf(*Form1);
    }

    mutable int64_t m_ns = 0;
};

// From the menu as it starts, to the tutorial and back, then a round on the game screen.
void takeShots()
{
    QApplication::setCursorFlashTime(0); // a caret that never blinks
    settle();
    shots["menu.png"] = shotOf(*Form2);

    switchScreen(Form2, Form3);
    settle();
    shots["tutorial.png"] = shotOf(*Form3);
    switchScreen(Form3, Form2);

    // No music, and one letter, so the round ends with the hit.
    Form2->CheckBox1->setChecked(false);
    Form2->SpinEdit1->setText("1");
    Form2->SpeedButton1->click();
    settle();
    // An event always due, so a wait never sleeps for time that the clock does not count.
    QTimer awake;
    QObject::connect(&awake, &QTimer::timeout, [] {});
    awake.start(0);
    Form1->SpeedButton2->click();
}

bool sameImages(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

const char *const names[] = {"menu.png", "game.png", "tutorial.png"};

bool tellsOnePixel(const std::filesystem::path &folder)
{
    bool told = true;
    for (const char *name : names) {
        const QImage picture(QString::fromStdString((folder / name).string()));
        QImage changed = picture.convertToFormat(QImage::Format_RGB32);
        changed.setPixel(5, 5, changed.pixel(5, 5) ^ 0x000001u);
        if (picture.isNull() || !sameImages(picture, picture.copy()) || sameImages(picture, changed)) {
            std::fprintf(stderr, "%s: a changed pixel goes unseen\n", name);
            told = false;
        }
    }
    return told;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string option = argc == 3 ? argv[1] : "";
    const bool check = option == "--check";
    if (argc != 2 && !check && option != "--self-test") {
        std::fprintf(stderr, "usage: %s [--check | --self-test] folder\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    if (option == "--self-test")
        return tellsOnePixel(folder) ? 0 : 1;

    // One 1024 × 768 screen at 96 dpi, without a display server.
    const std::filesystem::path config
        = std::filesystem::temp_directory_path() / ("korvalen-screenshots-" + std::to_string(getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    const std::string platform = "offscreen:configfile=" + config.string();
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 1);

    // Qt's warnings about what the offscreen platform lacks (raising a window) are no news here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    // The stars and the letters come from the program's generator, which the screens reseed at
    // each round; a fixed seed makes every run draw the same pictures.
    platform::fixRandomSeed(20261238u); // the first letter: Ж
    platform::Program program;
    program.createScreens = [] { createMainScreen(); };
    program.destroyScreens = destroyScreens;
    static PlayingClock clock;
    program.afterFirstPaint = [] {
        createOtherScreens(ScreenSetup{{}, nullptr, &clock});
        takeShots();
        Form2->closeScreen();
    };
    int argcForQt = 1;
    const int status = platform::run(argcForQt, argv, program);
    std::filesystem::remove(config);
    if (status != 0)
        return status;

    int failures = 0;
    for (const char *name : names) {
        const std::string path = (folder / name).string();
        if (!shots.count(name) || shots[name].isNull()) {
            std::fprintf(stderr, "%s: not taken\n", name);
            ++failures;
        } else if (check) {
            if (!sameImages(QImage(QString::fromStdString(path)), shots[name])) {
                std::fprintf(stderr, "%s is stale: run tools/screenshots.sh\n", path.c_str());
                ++failures;
            }
        } else if (!shots[name].save(QString::fromStdString(path), "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
