// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The paced wait: how late Form1->Delay returns and what waiting costs the processor,
// alone and over a whole round.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/groupbox.h"
#include "platform/keyboardlayout.h"
#include "platform/spinfield.h"

#include <QApplication>
#include <QRadioButton>

namespace {

constexpr int repeats = 500;

void measureDelay(bench::Table &table, int ms)
{
    std::vector<double> overshootMs;
    overshootMs.reserve(repeats);
    double earliest = 1e9;
    const double cpuBefore = bench::processorSeconds();
    const qint64 wallBefore = bench::monotonicNs();
    for (int i = 0; i < repeats; ++i) {
        const qint64 start = bench::monotonicNs();
        Form1->Delay(ms);
        const double late = double(bench::monotonicNs() - start) / 1e6 - ms;
        overshootMs.push_back(late);
        earliest = std::min(earliest, late);
    }
    const double wall = double(bench::monotonicNs() - wallBefore) / 1e9;
    const double share = (bench::processorSeconds() - cpuBefore) / wall * 100;
    const std::string name = "Delay(" + std::to_string(ms) + ") x" + std::to_string(repeats);
    const double meanLate = bench::mean(overshootMs);
    const double p99 = bench::percentile(overshootMs, 99);
    table.add(name + ": mean overshoot", bench::format("%.3f ms", meanLate), "<= 0.5 ms", meanLate <= 0.5);
    table.add(name + ": p99 overshoot", bench::format("%.3f ms", p99), "<= 2 ms", p99 <= 2);
    table.add(name + ": earliest return", bench::format("%+.3f ms", earliest), ">= 0 (never early)", earliest >= 0);
    table.add(name + ": processor per second waited", bench::format("%.2f %%", share), "<= 2 % of a core", share <= 2);
}

// A hard-level round of one letter that nobody types: 161 ball steps of 10 ms, then the miss.
// Cyrillic letters under an English layout (the X server's usual one) keep the layout hint
// shown and its layout watch asked at every step.
void measureRound(bench::Table &table, bool latin)
{
    const std::string name = latin ? "hard round, 1 letter, missed" : "hard round, Cyrillic, English layout";
    Form2->RadioButton1->setChecked(true);
    (latin ? Form2->RadioButton4 : Form2->RadioButton3)->setChecked(true);
    Form2->SpinEdit1->setText("1");
    std::vector<double> shares, walls;
    for (int i = 0; i < 3; ++i) {
        const double cpuBefore = bench::processorSeconds();
        const qint64 wallBefore = bench::monotonicNs();
        Form1->BitBtn1Click();
        const double wall = double(bench::monotonicNs() - wallBefore) / 1e9;
        walls.push_back(wall);
        shares.push_back((bench::processorSeconds() - cpuBefore) / wall * 100);
    }
    const double share = bench::mean(shares);
    table.add(name + ": wall time", bench::format("%.3f s", bench::mean(walls)), "1.61 s + overshoot");
    table.add(name + ": processor share", bench::format("%.2f %%", share), "<= 2 % of a core", share <= 2);
}

// The layout look a round makes at every step, alone: it must cost nothing next to a step.
void measureLayoutLook(bench::Table &table)
{
    constexpr int calls = 100000;
    platform::activeLayoutScript(); // the first question sets the watch up
    const double cpuBefore = bench::processorSeconds();
    const qint64 wallBefore = bench::monotonicNs();
    int latin = 0;
    for (int i = 0; i < calls; ++i)
        latin += platform::activeLayoutScript() == platform::Script::Latin;
    const double perCallNs = double(bench::monotonicNs() - wallBefore) / calls;
    const double cpuPerCallNs = (bench::processorSeconds() - cpuBefore) * 1e9 / calls;
    table.add("activeLayoutScript() per call (" + std::string(latin ? "Latin" : "not Latin") + ")",
              bench::format("%.0f ns", perCallNs) + bench::format(" (processor %.0f ns)", cpuPerCallNs),
              "<= 1 us (a step is 10 ms)", perCallNs <= 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    platform::qt::prepareWindowSystem(); // as the program does
    QApplication app(argc, argv);
    bench::showGameScreenQuietly();
    Form1->Delay(200); // let the screen settle before timing

    bench::Table table("Waiting (" + QGuiApplication::platformName().toStdString() + ", music off)");
    measureDelay(table, 10);
    measureDelay(table, 20);
    measureRound(table, true);
    measureRound(table, false);
    measureLayoutLook(table);
    table.print();
    destroyScreens();
    return 0;
}
