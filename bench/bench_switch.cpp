// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// From the click on "ДАЛЬШЕ" to the game screen shown and painted, with music on; and the
// memory held on the menu and on the game screen with music playing.
// Without arguments it first measures in this process after the SoundFont has loaded (first
// and later switches), then runs itself with --cold several times, clicking as soon as the
// menu is painted, while the SoundFont may still be loading.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/checkbox.h"
#include "platform/error.h"
#include "platform/qt/fonts.h"
#include "platform/audio/midibackend.h"
#include "platform/mediaplayer.h"
#include "platform/picturebutton.h"
#include "platform/qt/native.h"
#include "platform/audio/fluidsynth/soundfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>

#include <cstring>

namespace {

constexpr int coldRuns = 5;
constexpr int laterSwitches = 10;

// As main.cpp starts, up to the first painted menu.
void startLikeTheProgram()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    platform::qt::installFontSubstitutes();
    platform::preloadPlatformMidiBackend();
    Form2 = nullptr;
    createScreens({bench::music().watching()});
    bench::PaintCounter menuPaints(platform::qt::nativeWidget(*Form2));
    bench::waitForPaint(menuPaints, 0);
    Form2->CheckBox1->setChecked(true);
}

// Clicks ДАЛЬШЕ and returns the milliseconds until the game screen has been painted.
double switchToGame()
{
    bench::PaintCounter paints(platform::qt::nativeWidget(*Form1));
    const qint64 start = bench::monotonicNs();
    Form2->SpeedButton1->click();
    if (!bench::waitForPaint(paints, 0))
        return -1;
    const double ms = double(bench::monotonicNs() - start) / 1e6;
    return ms;
}

void back()
{
    Form1->SpeedButton1->click();
    Form1->Delay(300);
}

// The sound output FluidSynth opened, as the sound server lists its clients; empty when none.
QString openedDriver()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(3000) || pactl.exitCode() != 0)
        return {};
    const QString listing = QString::fromUtf8(pactl.readAllStandardOutput());
    return listing.contains(QLatin1String("Sink Input #")) ? QStringLiteral("pulseaudio") : QString();
}

// Opens a player on the sound device; an empty string when that works, else why not.
QString probeSound()
{
    try {
        platform::MediaPlayer probe("7.mid");
        probe.open();
        probe.close();
    } catch (const platform::Error &error) {
        return QString::fromStdString(error.message());
    }
    return {};
}

int cold()
{
    startLikeTheProgram();
    const double ms = switchToGame();
    const bool playing = bench::music().isPlaying("7.mid") || bench::music().isPlaying("12.mid");
    std::printf("SWITCH ms=%.3f playing=%d\n", ms, int(playing));
    std::fflush(stdout);
    _exit(0);
}

std::vector<double> spawnCold(const char *self)
{
    std::vector<double> times;
    for (int run = 0; run < coldRuns; ++run) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--cold")});
        child.waitForFinished(60000);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype at = out.indexOf(QLatin1String("SWITCH ms="));
        if (at < 0 || !out.contains(QLatin1String("playing=1")))
            continue;
        times.push_back(out.mid(at + 10).section(QLatin1Char(' '), 0, 0).toDouble());
    }
    return times;
}

std::string soundFontName()
{
    const QString path = QString::fromStdString(platform::SoundFont::findInstalled());
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    return path.toStdString() + " -> " + target.fileName().toStdString() + ", "
           + std::to_string(target.size() / 1000000) + " MB";
}

} // namespace

int main(int argc, char *argv[])
{
    platform::qt::prepareWindowSystem(); // as the program does
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--cold") == 0)
        return cold();

    bench::Table table("Switch with music and memory (" + QGuiApplication::platformName().toStdString() + ")");
    startLikeTheProgram();
    const double menuBeforeLoadMb = double(bench::statusKb("VmHWM")) / 1024;
    platform::SoundFont::release(platform::SoundFont::acquire()); // waits for the preload
    const QString fault = probeSound();
    table.add("SoundFont", soundFontName());
    if (!fault.isEmpty()) {
        table.add("switch with music", "not measurable: no sound output opened (" + fault.toStdString() + ")");
        table.print();
        return 0;
    }
    const double menuMb = double(bench::statusKb("VmHWM")) / 1024;

    const double first = switchToGame();
    const QString driver = openedDriver();
    std::vector<double> later;
    double gameMb = 0;
    for (int i = 0; i < laterSwitches; ++i) {
        Form1->Delay(i == 0 ? 3000 : 500); // music playing on the game screen
        gameMb = std::max(gameMb, double(bench::statusKb("VmHWM")) / 1024);
        back();
        later.push_back(switchToGame());
    }
    back();
    const std::vector<double> coldTimes = spawnCold(argv[0]);

    table.add("audio driver opened",
              driver.isEmpty() ? "not pulseaudio (no client seen by pactl)" : driver.toStdString());
    if (!coldTimes.empty()) {
        const double worst = *std::max_element(coldTimes.begin(), coldTimes.end());
        table.add("first switch right after start (median of " + std::to_string(coldTimes.size()) + " runs)",
                  bench::format("%.1f ms", bench::median(coldTimes)), "<= 100 ms", bench::median(coldTimes) <= 100);
        table.add("first switch right after start (max)", bench::format("%.1f ms", worst), "<= 100 ms", worst <= 100);
    } else {
        table.add("first switch right after start", "no run played music", "<= 100 ms", 0);
    }
    table.add("first switch, SoundFont loaded", bench::format("%.1f ms", first), "<= 100 ms",
              first >= 0 && first <= 100);
    const double laterWorst = *std::max_element(later.begin(), later.end());
    table.add("later switches (Back, then again): median", bench::format("%.1f ms", bench::median(later)), "<= 100 ms",
              bench::median(later) <= 100);
    table.add("later switches: max", bench::format("%.1f ms", laterWorst), "<= 100 ms",
              laterWorst >= 0 && laterWorst <= 100);
    table.add("peak resident memory, menu painted (SoundFont loading)", bench::format("%.0f MB", menuBeforeLoadMb));
    table.add("peak resident memory, menu, SoundFont loaded", bench::format("%.0f MB", menuMb));
    table.add("peak resident memory, game screen, music playing", bench::format("%.0f MB", gameMb));
    table.print();
    destroyScreens();
    return 0;
}
