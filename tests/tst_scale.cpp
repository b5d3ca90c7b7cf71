// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// At a display scale of 2 the screen keeps its surface at device pixels: text, the ball
// and lines are drawn at that resolution, not drawn at 96 dpi and stretched.

#include "platform/drawingsurface.h"
#include "platform/label.h"
#include "platform/qt/convert.h"
#include "platform/qt/native.h"
#include "platform/screen.h"
#include "platform/shape.h"

#include <QApplication>
#include <QTest>

namespace {

// 2 x 2 blocks of device pixels inside a 96-dpi rectangle whose four pixels are not all
// alike: a picture drawn at 96 dpi and stretched has none.
int finerThanLayoutPixels(const QImage &surface, const QRect &area)
{
    int fine = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = surface.pixel(2 * x, 2 * y);
            if (surface.pixel(2 * x + 1, 2 * y) != p || surface.pixel(2 * x, 2 * y + 1) != p
                || surface.pixel(2 * x + 1, 2 * y + 1) != p)
                ++fine;
        }
    }
    return fine;
}

} // namespace

class TstScale : public QObject {
    Q_OBJECT

private slots:
    void drawingIsAtDevicePixels()
    {
        platform::Screen screen;
        platform::Label label(screen, {100, 100}, "1234 Ж", {{"Times New Roman", 13, false}, {255, 255, 255}, {}});
        platform::Shape ball(screen, {200, 200, 17, 17});
        ball.setBrushColour({255, 0, 0});
        screen.showScreen();

        const QImage &surface = platform::qt::nativeSurface(screen);
        QCOMPARE(surface.devicePixelRatio(), 2.0);
        QCOMPARE(surface.size(), platform::qt::nativeWidget(screen)->size() * 2);
        QVERIFY(finerThanLayoutPixels(surface, platform::qt::toQRect(label.geometry())) > 10);
        QVERIFY(finerThanLayoutPixels(surface, platform::qt::toQRect(ball.geometry())) > 4);

        // A slanted line, as the laser is.
        platform::DrawingSurface &canvas = screen.canvas();
        canvas.setPenColour({255, 255, 0});
        canvas.moveTo(250, 20);
        canvas.lineTo(350, 80);
        QVERIFY(finerThanLayoutPixels(surface, QRect(250, 20, 100, 60)) > 20);

        // A dash over a white line: 18 layout pixels on and 6 off, counted in layout pixels,
        // its first point a whole block and its last left out.
        canvas.setPenColour({255, 255, 255});
        canvas.moveTo(300, 150);
        canvas.lineTo(250, 150);
        canvas.setPenStyle(platform::PenStyle::Dash);
        canvas.setPenColour({255, 255, 0});
        canvas.moveTo(299, 150);
        canvas.lineTo(251, 150);
        const QRgb yellow = qRgb(255, 255, 0), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
        for (const auto &[x, colour] : {std::pair{599, yellow},
                                        {598, yellow},
                                        {564, yellow},
                                        {563, black},
                                        {552, black},
                                        {551, yellow},
                                        {502, white}}) {
            QCOMPARE(surface.pixel(x, 300), colour);
            QCOMPARE(surface.pixel(x, 301), colour);
        }
        QCOMPARE(surface.pixel(600, 300), white);
        // Down-left at 45 degrees: the blocks of a dash are joined at device pixels, but no
        // join sticks out of a dash into the gaps before and after it.
        canvas.moveTo(150, 20);
        canvas.lineTo(100, 70);
        QCOMPARE(surface.pixel(289, 51), yellow);
        QCOMPARE(surface.pixel(265, 75), black);
        QCOMPARE(surface.pixel(253, 87), black);
        canvas.setPenStyle(platform::PenStyle::Solid);

        // A star is one layout pixel: a whole 2 x 2 block and nothing beside it.
        canvas.setPixel(150, 250, {255, 255, 255});
        for (const QPoint &p : {QPoint(300, 500), QPoint(301, 500), QPoint(300, 501), QPoint(301, 501)})
            QCOMPARE(surface.pixel(p), qRgb(255, 255, 255));
        QCOMPARE(surface.pixel(302, 500), qRgb(0, 0, 0));
        QCOMPARE(surface.pixel(299, 501), qRgb(0, 0, 0));
        screen.hideScreen();
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TstScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scale.moc"
