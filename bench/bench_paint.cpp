// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting: one ball step and one laser shot, on a small and on a large game screen.
// Both must cost the same: only the changed areas are rendered and put on the display.

#include "bench/benchutil.h"
#include "bench/gamescreen.h"
#include "tests/expected.h"

#include "game/unit1.h"
#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/qt/display.h"
#include "platform/drawingsurface.h"
#include "platform/shape.h"

#include <QApplication>
#include <QPalette>

namespace {

constexpr int ballSteps = 3 * 161;
constexpr int laserShots = 300;

struct Costs {
    double stepUs = 0; // setLeft + setTop + the repaint they cause
    double renderUs = 0; // of which: setLeft + setTop (surface render, update posted)
    double laserUs = 0; // four dashed lines drawn and put on the display
    bool painted = true;
};

void resizeGameScreen(const QSize &size)
{
    platform::qt::nativeWidget(*Form1)->setWindowState(Qt::WindowNoState);
    platform::qt::nativeWidget(*Form1)->setGeometry(QRect(QPoint(0, 0), size));
    for (int i = 0; i < 20 && platform::qt::nativeWidget(*Form1)->size() != size; ++i)
        Form1->Delay(10);
    Form1->Delay(50);
}

// The ball's path in a round.
double ballStep(int i, bench::PaintCounter &paints, bool &painted, double &renderUs)
{
    const platform::Rect at = expected::ballAt(i % expected::ballSteps);
    const int before = paints.count();
    const qint64 start = bench::monotonicNs();
    Form1->Shape1->setLeft(at.left);
    Form1->Shape1->setTop(at.top);
    const qint64 rendered = bench::monotonicNs();
    QCoreApplication::processEvents();
    const qint64 end = bench::monotonicNs();
    painted = painted && paints.count() > before;
    renderUs += double(rendered - start) / 1e3;
    return double(end - start) / 1e3;
}

// As the round draws it, without the 20 ms wait between drawing and painting out.
void laserShot()
{
    platform::DrawingSurface &surface = Form1->canvas();
    const auto lines = [&] {
        for (int i = 0; i < 2; ++i) {
            surface.moveTo(expected::guns[i].x, expected::guns[i].y);
            surface.lineTo(Form1->Shape1->left() + expected::intoBall[i], Form1->Shape1->top() + expected::intoBall[i]);
        }
    };
    surface.setPenStyle(platform::PenStyle::Dash);
    surface.setPenWidth(1);
    surface.setPenColour(expected::laser);
    lines();
    surface.setPenColour(Form1->colour());
    lines();
}

Costs measure(const QSize &size)
{
    resizeGameScreen(size);
    bench::PaintCounter paints(platform::qt::nativeWidget(*Form1));
    Costs costs;
    Form1->Shape1->show();
    for (int i = 0; i < 50; ++i) { // warm up
        double ignored = 0;
        ballStep(i, paints, costs.painted, ignored);
    }
    std::vector<double> steps, renders;
    for (int i = 0; i < ballSteps; ++i) {
        double renderUs = 0;
        steps.push_back(ballStep(i, paints, costs.painted, renderUs));
        renders.push_back(renderUs);
    }
    costs.stepUs = bench::median(steps);
    costs.renderUs = bench::median(renders);

    Form1->Shape1->setLeft(500);
    Form1->Shape1->setTop(300);
    QCoreApplication::processEvents();
    std::vector<double> shots;
    for (int i = 0; i < laserShots; ++i) {
        const int before = paints.count();
        const qint64 start = bench::monotonicNs();
        laserShot();
        shots.push_back(double(bench::monotonicNs() - start) / 1e3);
        costs.painted = costs.painted && paints.count() >= before + 4;
    }
    costs.laserUs = bench::median(shots);
    return costs;
}

std::string sizeName(const QSize &size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

} // namespace

int main(int argc, char *argv[])
{
    platform::qt::prepareWindowSystem(); // as the program does
    QApplication app(argc, argv);
    bench::showGameScreenQuietly();

    const QSize small(800, 600), large(3840, 2160);
    // Twice over, the first round only warming up.
    measure(small);
    measure(large);
    const Costs a = measure(small);
    const Costs b = measure(large);
    const bool sized = platform::qt::nativeWidget(*Form1)->size() == large;

    bench::Table table("Painting (" + QGuiApplication::platformName().toStdString() + ", medians)");
    for (const auto &[size, costs] : {std::pair(small, a), std::pair(large, b)}) {
        const std::string at = " at " + sizeName(size);
        table.add("ball step" + at, bench::format("%.1f us", costs.stepUs));
        table.add("  of which surface render" + at, bench::format("%.1f us", costs.renderUs));
        table.add("laser shot (4 lines)" + at, bench::format("%.1f us", costs.laserUs));
    }
    const double stepRatio = b.stepUs / a.stepUs, laserRatio = b.laserUs / a.laserUs;
    table.add("ball step ratio large/small", bench::format("%.2f", stepRatio), "<= 1.2", stepRatio <= 1.2);
    table.add("laser shot ratio large/small", bench::format("%.2f", laserRatio), "<= 1.2", laserRatio <= 1.2);
    table.add("every step and line painted", a.painted && b.painted ? "yes" : "no", "yes", a.painted && b.painted);
    table.add("screen really resized", sized ? "yes" : "no", "yes", sized);
    table.print();
    destroyScreens();
    return 0;
}
