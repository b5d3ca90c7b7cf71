// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and memory seen from outside: from the spawn of a program to its first window
// mapped on the root (a MapNotify) and to its pixels read back from the X server, and its
// resident memory from /proc once settled. Ours, the toolkit's floor (bench_qtfloor, a
// minimal Qt 6 program) and the peers (TIPP10, Tux Typing) are started in turn, run by run,
// so a busy machine weighs on all alike. Then ours is driven through XTest clicks: the game
// screen with and without music, and 50 visits to the game screen and back.
// Usage: bench_launch [--runs N] KORVALEN_BINARY QTFLOOR_BINARY

#include "bench/benchutil.h"
#include "bench/xprobe.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

struct Launch {
    double mappedMs = 0; // 0: never mapped
    double paintedMs = 0; // 0: never painted
    double rssMb = 0, anonMb = 0;
};

using Signature = std::vector<std::pair<std::pair<int, int>, uint32_t>>;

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

// Resident memory of a process in MB, as the kernel counts it: (all, anonymous).
std::pair<double, double> residentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    double rss = 0, anon = 0;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:")
            rss = kb / 1024;
        else if (key == "RssAnon:")
            anon = kb / 1024;
    }
    return {rss, anon};
}

// Processor time of a process so far, in seconds.
double processorSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

pid_t spawn(const std::vector<const char *> &argv)
{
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
    return pid;
}

// Waits up to 10 s from `spawned` for all of the signature's colours; the time seen, or 0.
int64_t waitForSignature(Display *display, const Signature &signature, int64_t spawned)
{
    while (xprobe::nowNs() - spawned < 10000000000LL) {
        bool all = true;
        for (const auto &[point, colour] : signature) {
            if (xprobe::pixel(display, point.first, point.second) != colour) {
                all = false;
                break;
            }
        }
        if (all)
            return xprobe::nowNs();
    }
    return 0;
}

// Starts argv, waits for its first mapped window and, with a signature, for the signature's
// colours; settleMs later reads its memory (and learns the signature when asked) and ends it.
Launch launch(Display *display, const std::vector<const char *> &argv, Signature &signature, bool learn, int settleMs)
{
    Launch result;
    xprobe::dropEvents(display);
    std::vector<uint32_t> backdrop;
    for (const auto &[x, y] : samplePoints())
        backdrop.push_back(xprobe::pixel(display, x, y));
    const int64_t spawned = xprobe::nowNs();
    const pid_t pid = spawn(argv);
    const int64_t mapped = xprobe::waitForMap(display, 10000);
    if (mapped)
        result.mappedMs = double(mapped - spawned) / 1e6;
    if (mapped && !learn && !signature.empty()) {
        if (const int64_t painted = waitForSignature(display, signature, spawned))
            result.paintedMs = double(painted - spawned) / 1e6;
    }
    usleep(useconds_t(settleMs) * 1000);
    std::tie(result.rssMb, result.anonMb) = residentMb(pid);
    if (learn) {
        signature.clear();
        const auto points = samplePoints();
        for (size_t i = 0; i < points.size(); ++i) {
            const uint32_t colour = xprobe::pixel(display, points[i].first, points[i].second);
            if (colour != backdrop[i] && colour != 0)
                signature.push_back({points[i], colour});
        }
    }
    stop(pid);
    usleep(300000); // the window gone, the server quiet
    return result;
}

struct Program {
    std::string name;
    std::vector<const char *> argv;
    bool present = true;
    Signature signature;
    std::vector<double> mapped, painted, rss, anon;
    int failed = 0;
};

std::string figure(const std::vector<double> &values, const char *unit = "ms", const char *pattern = "%.0f")
{
    if (values.empty())
        return "-";
    const std::string number = std::string(pattern);
    return bench::format((number + " ").c_str(), bench::median(values)) + unit
           + bench::format((" (" + number + "–").c_str(), *std::min_element(values.begin(), values.end()))
           + bench::format((number + ")").c_str(), *std::max_element(values.begin(), values.end()));
}

void click(Display *display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// Clicks and waits until the screen changes (another screen shown), at most 5 s, then a little more.
void clickAndWait(Display *display, int x, int y)
{
    std::vector<uint32_t> before;
    for (const auto &[px, py] : samplePoints())
        before.push_back(xprobe::pixel(display, px, py));
    click(display, x, y);
    const int64_t start = xprobe::nowNs();
    for (bool changed = false; !changed && xprobe::nowNs() - start < 5000000000LL;) {
        usleep(10000);
        const auto points = samplePoints();
        for (size_t i = 0; i < points.size() && !changed; ++i)
            changed = xprobe::pixel(display, points[i].first, points[i].second) != before[i];
    }
    usleep(100000);
}

// Places on our screens (the controls' centres).
constexpr int nextX = 562, nextY = 355; // "ДАЛЬШЕ" on the menu
constexpr int backX = 130, backY = 526; // "НАЗАД" on the game screen
constexpr int musicX = 207, musicY = 440; // the music check box on the menu

struct Session {
    double menu = 0, menuAnon = 0, game = 0, gameAnon = 0, menuFirstReturn = 0, menuAfter = 0, gameAfter = 0;
};

// One run of ours driven from outside: settles in the menu, opens the game screen, returns,
// then visits the game screen `visits` times more. With music or without.
Session drive(Display *display, const char *binary, bool music, int visits)
{
    Session session;
    const pid_t pid = spawn({binary});
    xprobe::waitForMap(display, 10000);
    usleep(1500000);
    std::tie(session.menu, session.menuAnon) = residentMb(pid);
    if (!music) {
        click(display, musicX, musicY);
        usleep(200000);
    }
    clickAndWait(display, nextX, nextY);
    usleep(2000000); // the tune playing
    std::tie(session.game, session.gameAnon) = residentMb(pid);
    for (int visit = 0; visit < visits; ++visit) {
        clickAndWait(display, backX, backY);
        if (visit == 0 || visit + 1 == visits) {
            usleep(1000000);
            (visit == 0 ? session.menuFirstReturn : session.menuAfter) = residentMb(pid).first;
        }
        clickAndWait(display, nextX, nextY);
    }
    usleep(2000000);
    session.gameAfter = residentMb(pid).first;
    stop(pid);
    usleep(300000);
    return session;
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
    if (argc <= first + 1) {
        std::fprintf(stderr, "usage: bench_launch [--runs N] KORVALEN_BINARY QTFLOOR_BINARY\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_launch: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<Program> programs{{"Korvalen", {argv[first]}},
                                  {"minimal Qt 6 window", {argv[first + 1]}},
                                  {"TIPP10", {"/usr/bin/tipp10"}},
                                  {"Tux Typing", {"/usr/games/tuxtype"}}};
    for (Program &program : programs)
        program.present = access(program.argv[0], X_OK) == 0;
    // A first, cold run of each learns what its first screen looks like.
    for (Program &program : programs) {
        if (program.present)
            launch(display, program.argv, program.signature, true, 2500);
    }
    // Then the programs take turns, run by run.
    for (int run = 0; run < runs; ++run) {
        for (Program &program : programs) {
            if (!program.present)
                continue;
            const Launch result = launch(display, program.argv, program.signature, false, 1500);
            if (!result.mappedMs || !result.paintedMs) {
                ++program.failed;
                continue;
            }
            program.mapped.push_back(result.mappedMs);
            program.painted.push_back(result.paintedMs);
            program.rss.push_back(result.rssMb);
            program.anon.push_back(result.anonMb);
        }
    }

    // The floor's 100 Hz disc, from outside: its share of a core over 5 s.
    std::vector<double> floorShare;
    for (int run = 0; run < 3; ++run) {
        const pid_t pid = spawn(programs[1].argv);
        xprobe::waitForMap(display, 10000);
        usleep(1000000);
        const double before = processorSeconds(pid);
        usleep(5000000);
        floorShare.push_back((processorSeconds(pid) - before) / 5 * 100);
        stop(pid);
    }

    // Ours driven through its screens, with music and without, alternately.
    std::vector<double> menu, menuAnon, withMusic, withMusicAnon, without, menuFirstReturn, menuAfter, gameAfter;
    for (int run = 0; run < 2; ++run) {
        const Session quiet = drive(display, argv[first], false, 0);
        without.push_back(quiet.game);
        const Session loud = drive(display, argv[first], true, run == 0 ? 50 : 0);
        menu.push_back(loud.menu);
        menuAnon.push_back(loud.menuAnon);
        withMusic.push_back(loud.game);
        withMusicAnon.push_back(loud.gameAnon);
        if (run == 0) {
            menuFirstReturn.push_back(loud.menuFirstReturn);
            menuAfter.push_back(loud.menuAfter);
            gameAfter.push_back(loud.gameAfter);
        }
    }

    const auto median = [](const std::vector<double> &values) { return values.empty() ? 0.0 : bench::median(values); };
    const Program &ours = programs[0], &floor = programs[1], &tipp = programs[2];
    std::printf("\n### Memory and start-up from outside (median (min–max) of %d runs taking turns; resident memory "
                "from /proc once settled)\n\n",
                runs);
    std::printf("| Figure |");
    for (const Program &program : programs)
        std::printf(" %s |", program.name.c_str());
    std::printf(" Target | Met |\n|---|---|---|---|---|---|---|\n");
    const auto row = [&](const std::string &name, const std::vector<double> Program::*values, const char *unit,
                         const std::string &target, int ok) {
        std::printf("| %s |", name.c_str());
        for (const Program &program : programs)
            std::printf(" %s |", program.present ? figure(program.*values, unit).c_str() : "not installed");
        std::printf(" %s | %s |\n", target.c_str(), ok < 0 ? "" : ok ? "yes" : "**no**");
    };
    const double ourMenu = median(ours.rss);
    row("resident memory, first screen shown", &Program::rss, "MB", "Korvalen <= 40 MB", ourMenu <= 40);
    row("  of which anonymous", &Program::anon, "MB", "-", -1);
    const double ourPaint = median(ours.painted), floorPaint = median(floor.painted), tippPaint = median(tipp.painted);
    row("start to painted window", &Program::painted, "ms", "before TIPP10, <= 1.3 x the minimal Qt window",
        (!tipp.present || ourPaint < tippPaint) && ourPaint <= 1.3 * floorPaint);
    row("start to first window mapped", &Program::mapped, "ms", "-", -1);
    std::printf("| Korvalen painted ÷ minimal Qt window painted | %.2f | | | | <= 1.3 | %s |\n", ourPaint / floorPaint,
                ourPaint <= 1.3 * floorPaint ? "yes" : "**no**");
    std::printf("| resident memory, game screen with music | %s (anonymous %s) | — | — | — | <= 60 MB | %s |\n",
                figure(withMusic, "MB").c_str(), figure(withMusicAnon, "MB").c_str(),
                median(withMusic) <= 60 ? "yes" : "**no**");
    std::printf("| resident memory, game screen without music | %s | — | — | — | - | |\n",
                figure(without, "MB").c_str());
    std::printf("| the music's share of it (with − without: SoundFont, samples, synthesizer, sound libraries) | %.0f "
                "MB | — | — | — | - | |\n",
                median(withMusic) - median(without));
    std::printf("| menu after the first visit to the game screen with music / after the 50th | %.0f / %.0f MB | — | — "
                "| — | no growth (<= +1 MB) | %s |\n",
                median(menuFirstReturn), median(menuAfter),
                !menuAfter.empty() && menuAfter.front() <= menuFirstReturn.front() + 1 ? "yes" : "**no**");
    std::printf("| game screen with music at the first visit / at the 51st | %.0f / %.0f MB | — | — | — | no growth "
                "(<= +1 MB) | %s |\n",
                withMusic.empty() ? 0.0 : withMusic.front(), median(gameAfter),
                !gameAfter.empty() && gameAfter.front() <= withMusic.front() + 1 ? "yes" : "**no**");
    std::printf("| a 17 px disc moved at 100 Hz, share of a core (3 runs of 5 s) | — | %s | — | — | - | |\n",
                figure(floorShare, "%", "%.1f").c_str());
    int failed = 0;
    for (const Program &program : programs)
        failed += program.failed;
    if (failed)
        std::printf("| starts that showed nothing within 10 s | %d | %d | %d | %d | 0 | **no** |\n", programs[0].failed,
                    programs[1].failed, programs[2].failed, programs[3].failed);
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
