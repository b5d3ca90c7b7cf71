// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: from process start to the first painted menu screen, as the program starts.
// Without arguments it runs itself `runs` times (after one unmeasured run, so the caches are
// warm), passing the spawn time, and reports the median and maximum with a breakdown; then
// the same without the SoundFont preload, and a plain window from this same binary as the
// floor that Qt and the libraries set on this machine.

#include "bench/benchutil.h"

#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/qt/fonts.h"
#include "platform/core/pictures.h"
#include "platform/qt/native.h"
#include "platform/audio/midibackend.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace {

const char *const phases[] = {"main", "app", "fonts", "preload", "screens", "paint", "painted"};

// Mirrors main.cpp up to the first paint of the menu, stamping each phase.
int child(int argc, char *argv[], const std::string &mode, qint64 spawnedNs)
{
    std::map<std::string, qint64> stamps;
    stamps["main"] = bench::monotonicNs();
    platform::qt::prepareWindowSystem(); // as the program does
    std::thread fontConfiguration = platform::qt::readFontConfiguration();
    fontConfiguration.detach(); // the child ends with _exit
    QApplication app(argc, argv);
    // The program decodes pictures as they are first painted; the earlier way decoded them
    // all ahead on a thread.
    if (mode == "sequential")
        platform::prefetchBuiltInPictures();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvalen.ico")));
    stamps["app"] = bench::monotonicNs();
    platform::qt::installFontSubstitutes();
    stamps["fonts"] = bench::monotonicNs();
    if (mode == "preload-early")
        platform::preloadPlatformMidiBackend();
    stamps["preload"] = bench::monotonicNs();

    // Form2 is the first screen created and the first shown: watch the application for its paint.
    struct FirstPaint : QObject {
        qint64 at = 0;
        QObject *watched = nullptr; // Form2 unless set
        bool eventFilter(QObject *object, QEvent *event) override
        {
            QObject *target = watched ? watched
                              : Form2 ? static_cast<QObject *>(platform::qt::nativeWidget(*Form2))
                                      : nullptr;
            if (!at && event->type() == QEvent::Paint && target && object == target) {
                at = bench::monotonicNs();
                // Stamped again once the whole paint (children, flush to the display) is done.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
            return false;
        }
    } firstPaint;
    app.installEventFilter(&firstPaint);
    QWidget plain; // the floor: one black window, nothing of ours
    if (mode == "plain") {
        plain.setPalette(Qt::black);
        plain.setGeometry(QGuiApplication::primaryScreen()->geometry());
        firstPaint.watched = &plain;
        plain.showFullScreen();
    } else {
        createMainScreen(); // the other screens are made after the first paint
    }
    stamps["screens"] = bench::monotonicNs();
    QApplication::exec();
    stamps["paint"] = firstPaint.at;
    stamps["painted"] = bench::monotonicNs();

    std::printf("STARTUP");
    for (const char *phase : phases)
        std::printf(" %s=%.3f", phase, double(stamps[phase] - spawnedNs) / 1e6);
    std::printf(" hwm=%ld platform=%s\n", bench::statusKb("VmHWM"), qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    // The SoundFont still loading in the background is of no interest here.
    _exit(0);
}

// Runs this program as a child and returns its stamps in milliseconds since the spawn.
std::map<std::string, double> spawn(const char *self, const char *mode, std::string &platform, long &hwm)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const qint64 spawned = bench::monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const std::string stamp = std::to_string(spawned);
        execl(self, self, "--child", mode, stamp.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::map<std::string, double> stamps;
    const size_t line = text.find("STARTUP");
    if (line == std::string::npos)
        return stamps;
    for (const QString &field : QString::fromStdString(text.substr(line + 8)).trimmed().split(QLatin1Char(' '))) {
        const QString key = field.section(QLatin1Char('='), 0, 0), value = field.section(QLatin1Char('='), 1);
        if (key == QLatin1String("hwm"))
            hwm = value.toLong();
        else if (key == QLatin1String("platform"))
            platform = value.toStdString();
        else
            stamps[key.toStdString()] = value.toDouble();
    }
    return stamps;
}

struct Series {
    std::map<std::string, std::vector<double>> samples;
    std::string platform;
    long maxHwm = 0;
};

Series measure(const char *mode, int runs)
{
    Series series;
    for (int run = 0; run <= runs; ++run) {
        long hwm = 0;
        const auto stamps = spawn("/proc/self/exe", mode, series.platform, hwm);
        if (stamps.empty()) {
            std::fprintf(stderr, "bench_startup: a run gave no result\n");
            std::exit(1);
        }
        if (run == 0)
            continue; // cold caches
        series.maxHwm = std::max(series.maxHwm, hwm);
        for (const auto &[phase, ms] : stamps)
            series.samples[phase].push_back(ms);
    }
    return series;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, argv[2], std::stoll(argv[3]));

    const int runs = argc >= 3 && std::strcmp(argv[1], "--runs") == 0 ? std::atoi(argv[2]) : 10;
    Series program = measure("program", runs);
    Series sequential = measure("sequential", runs);
    Series preloadEarly = measure("preload-early", runs);
    Series plain = measure("plain", runs);

    bench::Table table("Start-up (" + program.platform + ", " + std::to_string(runs) + " warm runs, ms from spawn)");
    const auto &total = program.samples["painted"];
    const double worst = *std::max_element(total.begin(), total.end());
    table.add("first menu paint done: median", bench::format("%.1f ms", bench::median(total)), "<= 100 ms",
              bench::median(total) <= 100);
    table.add("first menu paint done: max", bench::format("%.1f ms", worst), "<= 100 ms", worst <= 100);
    const char *const names[] = {"exec, libraries, static init (to main)",
                                 "QApplication (display connection)",
                                 "font substitutes",
                                 "SoundFont preload started (only in the last variant)",
                                 "screens created (pictures decoded)",
                                 "to the first paint event",
                                 "paint done"};
    double previous = 0;
    for (size_t i = 0; i < std::size(phases); ++i) {
        const double at = bench::median(program.samples[phases[i]]);
        table.add(std::string("  phase: ") + names[i], bench::format("%.1f ms", at - previous));
        previous = at;
    }
    table.add("peak resident memory at the first paint", bench::format("%.0f MB", double(program.maxHwm) / 1024));
    table.add("with all pictures decoded ahead on a thread (the earlier way): median",
              bench::format("%.1f ms", bench::median(sequential.samples["painted"])));
    table.add("  of which screens created",
              bench::format("%.1f ms", bench::median(sequential.samples["screens"])
                                           - bench::median(sequential.samples["preload"])));
    table.add("with the SoundFont loading from the start, pictures not ahead: median",
              bench::format("%.1f ms", bench::median(preloadEarly.samples["painted"])));
    table.add("floor: one plain window from this binary: median",
              bench::format("%.1f ms", bench::median(plain.samples["painted"])));
    table.add(
        "  of which to main / QApplication",
        bench::format("%.1f ms", bench::median(plain.samples["main"])) + " / "
            + bench::format("%.1f ms", bench::median(plain.samples["app"]) - bench::median(plain.samples["main"])));
    table.print();
    return 0;
}
