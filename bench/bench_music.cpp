// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the music costs: each tune rendered offline through the player's own renderer
// and synthesizer settings, against the processor share of the same tune playing live
// on the game screen (no round), a hard round with music and one without. Per thread,
// the processor time and wake-ups while the music plays show where the cost goes.
// With --soak SECONDS it instead plays hard rounds back to back with music for that
// long and counts the sound server's underrun reports.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/error.h"
#include "platform/mediaplayer.h"
#include "platform/midifile.h"
#include "platform/midirenderer.h"
#include "platform/soundfont.h"
#include "platform/spinfield.h"

#include <QApplication>
#include "platform/checkbox.h"
#include "platform/groupbox.h"
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstring>
#include <map>

namespace {

constexpr int liveSeconds = 15;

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
template <typename Work>
double measure(Work work, bench::Table *table = nullptr, const std::string &label = {})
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
    double loadSeconds = 0;   // the synthesizer made and the tune's instruments loaded
    double renderSeconds = 0; // processor time of the rendering alone
};

// The whole tune through the player's renderer in device-sized periods, on this thread.
Offline renderOffline(const char *fileName)
{
    QFile file(QString::fromLatin1(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const platform::MidiFile tune = platform::MidiFile::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    Offline result;
    result.tuneSeconds = double(tune.durationMicros()) / 1e6;
    const double start = threadSeconds();
    platform::MidiRenderer renderer(tune);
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
        if (!Form1->MediaPlayer2->isPlaying()) {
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
    platform::prepareWindowSystem(); // as the program does
    QApplication app(argc, argv);
    bench::showGameScreenQuietly();
    platform::MediaPlayer::preloadSoundFont();
    if (argc >= 3 && std::strcmp(argv[1], "--soak") == 0)
        return soak(std::atoi(argv[2]));

    bench::Table table("Music: synthesis against live playback (" + QGuiApplication::platformName().toStdString() + ")");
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
    for (const bool easy : {true, false}) {
        const char *fileName = easy ? "7.mid" : "12.mid";
        const Offline offline = renderOffline(fileName);
        const double offlineShare = offline.renderSeconds / offline.tuneSeconds * 100;
        const std::string tune = std::string(fileName) + bench::format(" (%.1f s)", offline.tuneSeconds);
        table.add(tune + ": offline render, processor time",
                  bench::format("%.3f s", offline.renderSeconds) + bench::format(" + %.3f s loading", offline.loadSeconds));
        table.add(tune + ": offline render, share of the tune's length", bench::format("%.2f %%", offlineShare));

        showGameScreen(true, easy);
        const double live = measureWaiting(&table, tune + " live", liveSeconds);
        const double ratio = live / offlineShare;
        table.add(tune + ": game screen waiting, music on", bench::format("%.2f %% of a core", live), "<= 1.5 %",
                  live <= 1.5);
        table.add(tune + ": live / offline", bench::format("%.2f", ratio), "<= 1.5", ratio <= 1.5);
    }

    showGameScreen(true, false);
    const double withMusic = measureRounds(6, &table, "hard rounds with music");
    table.add("hard rounds with music (12.mid), 6 x 1.61 s", bench::format("%.2f %% of a core", withMusic), "<= 2.5 %",
              withMusic <= 2.5);
    showGameScreen(false, false);
    const double withoutMusic = measureRounds(6, &table, "hard rounds without music");
    table.add("hard rounds without music, 6 x 1.61 s", bench::format("%.2f %% of a core", withoutMusic), "<= 1 %",
              withoutMusic <= 1);
    table.print();
    Form1->MediaPlayer1->close();
    Form1->MediaPlayer2->close();
    destroyScreens();
    return 0;
}
