// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keystroke to laser, measured from outside: a child process plays rounds of the game
// screen and names each letter as it is shown; this process types it through XTest and
// polls the screen with XGetImage for the laser's first yellow pixel.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"
#include "bench/xprobe.h"
#include "tests/expected.h"

#include "platform/editbox.h"
#include "platform/qt/display.h"
#include "platform/groupbox.h"
#include "platform/spinfield.h"

#include <QTimer>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <random>

namespace {

// Where the laser starts: the first dash of the line from the first gun.
constexpr int probeSize = 24;
// The probed square runs from 16 pixels left of the first gun's point to 7 right of it, and from 8
// above to 15 below.
constexpr int probeX = expected::guns[0].x - 16, probeY = expected::guns[0].y - 8;
// Packed as 0xRRGGBB to compare directly with grabbed pixels: 255, 255, 0 would give 0xFFFF00.
constexpr uint32_t laserColour
    = uint32_t(expected::laser.r) << 16 | uint32_t(expected::laser.g) << 8 | expected::laser.b;

// Plays one round and reports over standard output, which measure() has turned into a pipe. It
// leaves through _exit, so it never returns to main.
int child(int argc, char *argv[], bool hard, int letters)
{
    platform::qt::prepareWindowSystem();
    QApplication app(argc, argv);
    bench::showGameScreenQuietly();
    Form2->RadioButton1->setChecked(hard);
    Form2->RadioButton2->setChecked(!hard);
    Form2->RadioButton4->setChecked(true);
    Form2->SpinEdit1->setText(std::to_string(letters));

    // The letter is named once it has been painted, so it is on the screen. A round that
    // shows the same letter again is told by the typed box having been cleared.
    struct LetterShown : QObject {
        std::string last;
        // Set once the typed box holds text, so a repaint of the same letter prints nothing, while
        // the same letter after a typed and cleared box is named again: "a", typed, "a" gives two
        // lines.
        bool typed = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            const std::string letter = Form1->Edit2->text();
            if (!Form1->Edit1->text().empty()) {
                typed = true;
            } else if (!letter.empty() && (letter != last || typed)) {
                last = letter;
                typed = false;
                std::printf("LETTER %s\n", letter.c_str());
                // A pipe is fully buffered, so without the flush the parent would still be waiting
                // for the letter while its round ran on.
                std::fflush(stdout);
            }
            return false;
        }
    } shown;
    // Both boxes are watched, because a paint of either may be the first to show a new letter, a
    // typed one or the cleared box.
    platform::qt::nativeWidget(*Form1->Edit2)->installEventFilter(&shown);
    platform::qt::nativeWidget(*Form1->Edit1)->installEventFilter(&shown);
    // The round starts from inside the event loop, since exit() has no effect before exec() is
    // running.
    QTimer::singleShot(500, [] {
        Form1->BitBtn1Click();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    std::printf("DONE\n");
    std::fflush(stdout);
    // _exit skips destructors and exit handlers and does not flush stdio, hence the flush just
    // before.
    _exit(0);
}

struct Result {
    // Holds only letters whose laser was seen, so its size plus missed equals shown.
    std::vector<double> latencies; // ms
    int missed = 0;
    int shown = 0; // letters the child named
};

// Runs one level in a fresh copy of the program and times every letter it names. If the display or
// the pipe can't be opened, the result stays empty and main reports that no laser was seen.
Result measure(const char *self, bool hard, int letters)
{
    Result result;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const std::string count = std::to_string(letters);
        execl(self, self, "--child", hard ? "hard" : "easy", count.c_str(), static_cast<char *>(nullptr));
        // Reached only when execl fails; the pipe then closes and the parent reads no letters.
        _exit(127);
    }
    // While the parent held this end open, fgets would never meet the end of the file after the
    // child had gone.
    close(out[1]);
    FILE *lines = fdopen(out[0], "r");
    const int stepMs = hard ? 10 : 20;
    // A fixed seed repeats the same sequence of waits on every run.
    std::mt19937 random(12345);
    // Up to two whole steps in microseconds: 0 to 20000 on hard, 0 to 40000 on easy.
    std::uniform_int_distribution<int> phaseUs(0, 2 * stepMs * 1000);
    char line[256];
    while (std::fgets(line, sizeof line, lines)) {
        if (std::strncmp(line, "LETTER ", 7) != 0)
            continue;
        ++result.shown;
        // Lower case, because tapKey is given a single key and no Shift.
        const char letter = char(std::tolower(static_cast<unsigned char>(line[7])));
        const KeySym symbol = XStringToKeysym(std::string(1, letter).c_str());
        const KeyCode key = XKeysymToKeycode(display, symbol);
        // Taken before the key, so pixels already in the laser's colour are not mistaken for the
        // shot.
        const auto before = xprobe::grab(display, probeX, probeY, probeSize, probeSize);
        // The key lands at any point of a step.
        usleep(useconds_t(phaseUs(random)));
        const int64_t pressed = xprobe::nowNs();
        xprobe::tapKey(display, key);
        int64_t seen = 0;
        // Grabs follow each other without a sleep, so the time of one grab limits the precision;
        // after 500 ms the letter counts as missed.
        while (!seen && xprobe::nowNs() - pressed < 500000000) {
            const auto now = xprobe::grab(display, probeX, probeY, probeSize, probeSize);
            for (size_t i = 0; i < now.size() && i < before.size(); ++i) {
                if (now[i] == laserColour && before[i] != laserColour) {
                    seen = xprobe::nowNs();
                    break;
                }
            }
        }
        if (seen)
            result.latencies.push_back(double(seen - pressed) / 1e6);
        else
            ++result.missed;
    }
    std::fclose(lines);
    int status = 0;
    // Reaps the child before the next level starts its own.
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // The form in which measure() starts the program again: --child, the level, the number of
    // letters.
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, std::strcmp(argv[2], "hard") == 0, std::atoi(argv[3]));

    const int letters = argc >= 3 && std::strcmp(argv[1], "--letters") == 0 ? std::atoi(argv[2]) : 100;
    bench::Table table("Keystroke to laser (XTest key to the first laser pixel read back from the X server, "
                       + std::to_string(letters) + " letters a level)");
    for (const bool hard : {false, true}) {
        const Result result = measure("/proc/self/exe", hard, letters);
        const double limit = hard ? 20 : 30;
        const std::string level = hard ? "hard (10 ms steps)" : "easy (20 ms steps)";
        if (result.latencies.empty()) {
            table.add(level + ": no laser seen", "-", "", 0);
            continue;
        }
        const double p99 = bench::percentile(result.latencies, 99);
        const double worst = bench::percentile(result.latencies, 100);
        table.add(level + ": median / p99 / max",
                  bench::format("%.1f ms / ", bench::median(result.latencies)) + bench::format("%.1f ms / ", p99)
                      + bench::format("%.1f ms", worst),
                  bench::format("p99 <= %.0f ms", limit), p99 <= limit);
        // Catches what the percentiles leave out: with 100 letters, 100 shown and 1 missed fails
        // here even if p99 is within its limit.
        table.add(level + ": letters shown / with no laser seen within 500 ms",
                  std::to_string(result.shown) + " / " + std::to_string(result.missed),
                  std::to_string(letters) + " / 0", result.shown == letters && result.missed == 0);
    }
    table.add("peer", "not measured: Tux Typing's Comet Zap also shoots on a key, at comets in random places");
    table.print();
    return 0;
}
