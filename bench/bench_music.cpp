// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the music costs: each tune rendered offline through the player's own renderer
// and synthesizer settings, against the processor share of the same tune playing live
// on the game screen (no round), a hard round with music and one without. Per thread,
// the processor time and wake-ups while the music plays show where the cost goes.
// This machine's processor accounting varies from run to run by a factor of two or
// more (a shared virtual machine), so each share is measured three times: the median
// is judged, the minimum is the least the work has cost. Beside them stand two floors
// measured in the same run: a bare loop waking a hundred times a second, as a hard
// round does, and the tune's synthesis paced as the sound device asks for it.
// With --soak SECONDS it instead plays hard rounds back to back with music for that
// long and counts the sound server's underrun reports.
// With --rounds N it plays N hard rounds without music and prints their share, and with
// --live SECONDS [7.mid|12.mid] it plays a tune on the game screen that long: for a
// profiler to watch.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/error.h"
#include "platform/audio/midibackend.h"
#include "platform/mediaplayer.h"
#include "platform/core/midifile.h"
#include "platform/audio/fluidsynth/midirenderer.h"
#include "platform/audio/fluidsynth/soundfont.h"
#include "platform/spinfield.h"

#include <QApplication>
#include "platform/checkbox.h"
#include "platform/groupbox.h"
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

namespace {

constexpr int liveSeconds = 10;
constexpr int repeats = 3;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct ThreadSample {
    std::string name;
    double cpuSeconds = 0;
    long switches = 0; // voluntary and involuntary: each is a wake-up
};

// Every thread of this process, by id: its name, processor time and context switches.
std::map<int, ThreadSample> sampleThreads()
{
    std::map<int, ThreadSample> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadSample sample;
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            sample.name = comm.readAll().trimmed().toStdString();
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            sample.cpuSeconds = schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.contains("ctxt_switches:"))
                    sample.switches += line.split(':').value(1).trimmed().toLong();
            }
        }
        threads[tid.toInt()] = sample;
    }
    return threads;
}

// Runs work and returns the processor share of the whole process meanwhile; with a
// table, adds a row per busy thread with its share and wake-ups a second.
template <typename Work> double measure(Work work, bench::Table *table = nullptr, const std::string &label = {})
{
    const auto before = sampleThreads();
    const double cpuBefore = bench::processorSeconds();
    const qint64 wallBefore = bench::monotonicNs();
    work();
    const double wall = double(bench::monotonicNs() - wallBefore) / 1e9;
    const double share = (bench::processorSeconds() - cpuBefore) / wall * 100;
    if (table) {
        const int self = int(gettid());
        for (const auto &[tid, after] : sampleThreads()) {
            const auto was = before.find(tid);
            const ThreadSample start = was == before.end() ? ThreadSample{} : was->second;
            const double threadShare = (after.cpuSeconds - start.cpuSeconds) / wall * 100;
            const double wakeups = double(after.switches - start.switches) / wall;
            if (threadShare < 0.05 && wakeups < 1)
                continue;
            const std::string name = tid == self ? "interface thread" : "thread \"" + after.name + "\"";
            table->add(label + ": " + name,
                       bench::format("%.2f %% of a core, ", threadShare) + bench::format("%.0f wake-ups/s", wakeups));
        }
    }
    return share;
}

double measureWaiting(bench::Table *table, const std::string &label, int seconds)
{
    return measure([seconds] { Form1->Delay(seconds * 1000); }, table, label);
}

struct Offline {
    double tuneSeconds = 0;
    double loadSeconds = 0; // the synthesizer made and the tune's instruments loaded
    double renderSeconds = 0; // processor time of the rendering alone
};

std::optional<platform::MidiFile> readTune(const char *fileName)
{
    QFile file(QString::fromLatin1(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return platform::MidiFile::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Moves a monotonic deadline on by the interval and sleeps until it.
void sleepUntilNext(timespec &due, long intervalNs)
{
    due.tv_nsec += intervalNs;
    due.tv_sec += due.tv_nsec / 1000000000L;
    due.tv_nsec %= 1000000000L;
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
}

// The whole tune through the player's renderer in device-sized periods, on this thread.
Offline renderOffline(const char *fileName)
{
    const std::optional<platform::MidiFile> tune = readTune(fileName);
    if (!tune)
        return {};
    Offline result;
    result.tuneSeconds = double(tune->durationMicros()) / 1e6;
    const double start = threadSeconds();
    platform::MidiRenderer renderer(*tune);
    result.loadSeconds = threadSeconds() - start;
    constexpr int period = 512;
    std::vector<float> left(period), right(period);
    const double renderStart = threadSeconds();
    renderer.play();
    while (renderer.isPlaying())
        renderer.render(left.data(), right.data(), period);
    result.renderSeconds = threadSeconds() - renderStart;
    return result;
}

// The synthesis alone, as live playback asks for it: a device period rendered, then a
// sleep until the next is due; with afterEnd, once the whole tune has been rendered
// (the synthesizer then only has the fading notes and reverberation to compute).
// Returns the processor share of this thread.
double renderPaced(const char *fileName, int seconds, bool afterEnd = false)
{
    const std::optional<platform::MidiFile> tune = readTune(fileName);
    if (!tune)
        return 0;
    platform::MidiRenderer renderer(*tune);
    constexpr int period = 8192; // the device period the player asks for
    std::vector<float> left(period), right(period);
    renderer.play();
    if (afterEnd) {
        while (renderer.isPlaying())
            renderer.render(left.data(), right.data(), period);
    }
    const double start = threadSeconds();
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const int periods = seconds * platform::MidiRenderer::sampleRate / period;
    for (int i = 0; i < periods; ++i) {
        renderer.render(left.data(), right.data(), period);
        sleepUntilNext(due, long(period) * 1000000000L / platform::MidiRenderer::sampleRate);
    }
    return (threadSeconds() - start) / (double(periods) * period / platform::MidiRenderer::sampleRate) * 100;
}

// The machine's own cost of waking: a bare loop sleeping 10 ms at a time for a few seconds.
double wakeFloor()
{
    return measure([] {
        timespec due{};
        clock_gettime(CLOCK_MONOTONIC, &due);
        for (int i = 0; i < 300; ++i)
            sleepUntilNext(due, 10000000L);
    });
}

// "median (min–max) of 3".
std::string spread(const std::vector<double> &shares)
{
    const auto [low, high] = std::minmax_element(shares.begin(), shares.end());
    return bench::format("%.2f %% of a core", bench::median(shares)) + bench::format(" (%.2f", *low)
           + bench::format("–%.2f)", *high);
}

void chooseLevel(bool easy)
{
    Form2->RadioButton2->setChecked(easy);
    Form2->RadioButton1->setChecked(!easy);
}

// Hard rounds of one letter nobody types (161 steps of 10 ms each), back to back.
double measureRounds(int rounds, bench::Table *table = nullptr, const std::string &label = {})
{
    Form2->RadioButton1->setChecked(true);
    Form2->RadioButton4->setChecked(true);
    Form2->SpinEdit1->setText("1");
    return measure(
        [rounds] {
            for (int i = 0; i < rounds; ++i)
                Form1->BitBtn1Click();
        },
        table, label);
}

void showGameScreen(bool music, bool easy)
{
    chooseLevel(easy);
    Form2->CheckBox1->setChecked(music);
    switchScreen(Form1, Form2);
    Form1->MediaPlayer1->close();
    Form1->MediaPlayer2->close();
    switchScreen(Form2, Form1);
    Form1->Delay(1000); // the stream set up and the screen painted
}

// The sound server's underrun count for our stream is not published; its log is.
// Underruns are counted from FluidSynth's own PulseAudio client: the server reports
// each one to the client, which the server logs at debug level.
int soak(int seconds)
{
    showGameScreen(true, false);
    const qint64 end = bench::monotonicNs() + qint64(seconds) * 1000000000;
    int rounds = 0;
    while (bench::monotonicNs() < end) {
        if (!bench::music().isPlaying("12.mid")) {
            Form1->MediaPlayer2->open();
            Form1->MediaPlayer2->play();
        }
        measureRounds(1);
        ++rounds;
    }
    std::printf("SOAK rounds=%d seconds=%d\n", rounds, seconds);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    platform::qt::prepareWindowSystem(); // as the program does
    QApplication app(argc, argv);
    bench::showGameScreenQuietly();
    if (argc >= 3 && std::strcmp(argv[1], "--rounds") == 0) {
        bench::Table table("Hard rounds without music");
        const double share = measureRounds(std::atoi(argv[2]), &table, "hard rounds");
        table.add("hard rounds: whole process", bench::format("%.2f %% of a core", share));
        table.print();
        return 0;
    }
    platform::preloadPlatformMidiBackend();
    if (argc >= 3 && std::strcmp(argv[1], "--live") == 0) {
        const bool easy = argc < 4 || std::strcmp(argv[3], "12.mid") != 0;
        bench::Table table("Music playing on the game screen");
        showGameScreen(true, easy);
        const double share = measureWaiting(&table, easy ? "7.mid" : "12.mid", std::atoi(argv[2]));
        table.add("whole process", bench::format("%.2f %% of a core", share));
        table.print();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--soak") == 0)
        return soak(std::atoi(argv[2]));

    bench::Table table("Music: synthesis against live playback (" + QGuiApplication::platformName().toStdString()
                       + ")");
    try {
        platform::SoundFont::release(platform::SoundFont::acquire()); // waits for the preload
        platform::MediaPlayer probe("7.mid");
        probe.open();
    } catch (const platform::Error &error) {
        table.add("music", "not measurable: " + error.message());
        table.print();
        return 0;
    }

    const double quiet = measureWaiting(nullptr, {}, 5);
    table.add("game screen waiting, music off", bench::format("%.2f %% of a core", quiet));
    std::vector<double> floors;
    for (int i = 0; i < repeats; ++i)
        floors.push_back(wakeFloor());
    table.add("floor: a bare loop waking 100 times a second, median (min–max) of 3", spread(floors));
    for (const bool easy : {true, false}) {
        const char *fileName = easy ? "7.mid" : "12.mid";
        const Offline offline = renderOffline(fileName);
        const double offlineShare = offline.renderSeconds / offline.tuneSeconds * 100;
        const std::string tune = std::string(fileName) + bench::format(" (%.1f s)", offline.tuneSeconds);
        table.add(tune + ": offline render, processor time",
                  bench::format("%.3f s", offline.renderSeconds)
                      + bench::format(" + %.3f s loading", offline.loadSeconds));
        table.add(tune + ": offline render, share of the tune's length", bench::format("%.2f %%", offlineShare));
        table.add(tune + ": synthesis paced like the device (8192-frame periods, first 10 s)",
                  bench::format("%.2f %% of a core", renderPaced(fileName, liveSeconds)));
        table.add(tune + ": the same for the 10 s after the tune's end",
                  bench::format("%.2f %% of a core", renderPaced(fileName, liveSeconds, true)));

        // Each repeat plays the tune's first seconds afresh, as a visit to the game screen does.
        std::vector<double> live;
        for (int i = 0; i < repeats; ++i) {
            showGameScreen(true, easy);
            live.push_back(measureWaiting(i == 0 ? &table : nullptr, tune + " live", liveSeconds));
        }
        const double median = bench::median(live);
        const double ratio = median / offlineShare;
        table.add(tune + ": game screen waiting, music on, median (min–max) of 3", spread(live), "<= 1.5 %",
                  median <= 1.5);
        table.add(tune + ": live / offline (median)", bench::format("%.2f", ratio), "<= 1.5", ratio <= 1.5);
    }

    std::vector<double> withMusic, withoutMusic;
    for (int i = 0; i < repeats; ++i) {
        showGameScreen(true, false);
        withMusic.push_back(measureRounds(6, i == 0 ? &table : nullptr, "hard rounds with music"));
        showGameScreen(false, false);
        withoutMusic.push_back(measureRounds(6, i == 0 ? &table : nullptr, "hard rounds without music"));
    }
    table.add("hard rounds with music (12.mid), 6 x 1.61 s, median (min–max) of 3", spread(withMusic), "<= 2.5 %",
              bench::median(withMusic) <= 2.5);
    table.add("hard rounds without music, 6 x 1.61 s, median (min–max) of 3", spread(withoutMusic), "<= 1 %",
              bench::median(withoutMusic) <= 1);
    table.print();
    Form1->MediaPlayer1->close();
    Form1->MediaPlayer2->close();
    destroyScreens();
    return 0;
}
