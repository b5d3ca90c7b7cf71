// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up seen from outside: from the spawn of a program to its first window mapped on
// the root (a MapNotify), and for ours on to the menu's pixels read back from the X server.
// The peers (Tux Typing, TIPP10) are started the same way in the same run.
// Usage: bench_launch [--runs N] KORVALEN_BINARY

#include "bench/benchutil.h"
#include "bench/xprobe.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fcntl.h>

namespace {

struct Launch {
    double mappedMs = 0;  // 0: never mapped
    double paintedMs = 0; // 0: not watched or never painted
};

// Sample points over the menu (800 x 600 at the top left); those that the menu paints in a
// colour other than what was there before make its signature.
std::vector<std::pair<int, int>> samplePoints()
{
    std::vector<std::pair<int, int>> points;
    for (int y = 40; y < 600; y += 70) {
        for (int x = 40; x < 800; x += 95)
            points.emplace_back(x, y);
    }
    return points;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts argv, waits for its first mapped window and, with a signature, for the signature's
// colours; settleMs later reads the signature (when asked) and ends the program.
Launch launch(Display *display, const std::vector<const char *> &argv,
              std::vector<std::pair<std::pair<int, int>, uint32_t>> *signature, bool learn, int settleMs)
{
    Launch result;
    xprobe::dropEvents(display);
    std::vector<uint32_t> backdrop;
    for (const auto &[x, y] : samplePoints())
        backdrop.push_back(xprobe::pixel(display, x, y));
    const int64_t spawned = xprobe::nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char *> args;
        for (const char *arg : argv)
            args.push_back(const_cast<char *>(arg));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    const int64_t mapped = xprobe::waitForMap(display, 10000);
    if (mapped)
        result.mappedMs = double(mapped - spawned) / 1e6;
    if (mapped && signature && !learn) {
        while (xprobe::nowNs() - spawned < 10000000000LL) {
            bool all = true;
            for (const auto &[point, colour] : *signature) {
                if (xprobe::pixel(display, point.first, point.second) != colour) {
                    all = false;
                    break;
                }
            }
            if (all) {
                result.paintedMs = double(xprobe::nowNs() - spawned) / 1e6;
                break;
            }
        }
    }
    usleep(useconds_t(settleMs) * 1000);
    if (signature && learn) {
        signature->clear();
        const auto points = samplePoints();
        for (size_t i = 0; i < points.size(); ++i) {
            const uint32_t colour = xprobe::pixel(display, points[i].first, points[i].second);
            if (colour != backdrop[i] && colour != 0)
                signature->push_back({points[i], colour});
        }
    }
    stop(pid);
    usleep(300000); // the window gone, the server quiet
    return result;
}

struct Series {
    std::vector<double> mapped, painted;
    int failed = 0;
};

Series measure(Display *display, const std::vector<const char *> &argv, bool watchPaint, int runs)
{
    Series series;
    std::vector<std::pair<std::pair<int, int>, uint32_t>> signature;
    // The first, cold run learns what the menu looks like.
    launch(display, argv, watchPaint ? &signature : nullptr, true, 2500);
    for (int run = 0; run < runs; ++run) {
        const Launch result = launch(display, argv, watchPaint && !signature.empty() ? &signature : nullptr, false, 700);
        if (!result.mappedMs || (watchPaint && !result.paintedMs)) {
            ++series.failed;
            continue;
        }
        series.mapped.push_back(result.mappedMs);
        if (watchPaint)
            series.painted.push_back(result.paintedMs);
    }
    return series;
}

std::string figure(const std::vector<double> &values)
{
    if (values.empty())
        return "-";
    return bench::format("%.0f ms", bench::median(values)) + bench::format(" (%.0f–", *std::min_element(values.begin(), values.end()))
        + bench::format("%.0f)", *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    int first = 1;
    if (argc >= 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: bench_launch [--runs N] KORVALEN_BINARY\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_launch: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const Series ours = measure(display, {argv[first]}, true, runs);
    const bool haveTux = access("/usr/games/tuxtype", X_OK) == 0;
    const bool haveTipp = access("/usr/bin/tipp10", X_OK) == 0;
    const Series tux = haveTux ? measure(display, {"/usr/games/tuxtype"}, false, runs) : Series{};
    const Series tipp = haveTipp ? measure(display, {"/usr/bin/tipp10"}, false, runs) : Series{};

    bench::Table table("Start-up from outside (median (min–max) of " + std::to_string(runs)
                       + " warm starts, ms from the spawn)");
    const double ourMapped = ours.mapped.empty() ? 1e9 : bench::median(ours.mapped);
    const double ourPainted = ours.painted.empty() ? 1e9 : bench::median(ours.painted);
    const double tuxMapped = tux.mapped.empty() ? 0 : bench::median(tux.mapped);
    const double tippMapped = tipp.mapped.empty() ? 0 : bench::median(tipp.mapped);
    table.add("Korvalen: menu window mapped", figure(ours.mapped), "before both peers",
              ourMapped < tuxMapped && ourMapped < tippMapped);
    table.add("Korvalen: menu painted (its pixels on the screen)", figure(ours.painted), "<= 100 ms", ourPainted <= 100);
    table.add("Tux Typing: first window mapped", haveTux ? figure(tux.mapped) : "not installed");
    table.add("TIPP10: first window mapped", haveTipp ? figure(tipp.mapped) : "not installed");
    if (ours.failed + tux.failed + tipp.failed)
        table.add("starts that showed nothing within 10 s (ours / Tux Typing / TIPP10)",
                  std::to_string(ours.failed) + " / " + std::to_string(tux.failed) + " / " + std::to_string(tipp.failed), "0", 0);
    table.print();
    XCloseDisplay(display);
    return 0;
}
