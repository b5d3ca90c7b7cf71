// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Screens: switching and closing, the kept surface and its repaints, the picture button.

#include "shell/screens.h"

#include "platform/drawingsurface.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/core/pictures.h"
#include "platform/qt/convert.h"
#include "platform/qt/native.h"
#include "platform/controls/input.h"
#include "platform/screen.h"
#include "platform/shape.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Records the calls the platform makes on a screen. The close request is only counted and
// otherwise ignored, so the screen stays as it was, while onShow lets a test look at both screens
// in the middle of a switch.
class RecordingScreen : public platform::Screen {
public:
    std::function<void()> onShow;
    int shows = 0;
    int closeRequests = 0;

protected:
    void closeRequested() override { ++closeRequests; }

    void FormShow() override
    {
        ++shows;
        if (onShow)
            onShow();
    }
};

QImage &surface(const platform::Screen &screen) { return platform::qt::nativeSurface(screen); }

// A pixel of a built-in picture.
QRgb pictureAt(const char *name, int x, int y) { return platform::builtInPicture(name).pixel(x, y); }

constexpr platform::Colour red{255, 0, 0};
constexpr platform::Colour green{0, 255, 0};
constexpr platform::Colour yellow{255, 255, 0};
constexpr platform::Colour white{255, 255, 255};

} // namespace

class TstScreen : public QObject {
    Q_OBJECT

    // The first screen created is the main one.
    RecordingScreen m_mainScreen;
    // Must stay declared after m_mainScreen: members are constructed in declaration order, and
    // swapping them would make this one the main screen.
    RecordingScreen m_other;

private slots:
    // Stops Qt from quitting by itself when the last visible window closes, so a loop that ends
    // does so because of the screen code.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void switchShowsTargetBeforeHidingSource()
    {
        m_mainScreen.showScreen();
        bool sourceVisibleDuringShow = false;
        bool targetVisibleDuringShow = true;
        m_other.onShow = [&] {
            sourceVisibleDuringShow = m_mainScreen.isVisible();
            targetVisibleDuringShow = m_other.isVisible();
        };
        switchScreen(&m_mainScreen, &m_other);
        QVERIFY(sourceVisibleDuringShow);
        QVERIFY(!targetVisibleDuringShow);
        QVERIFY(m_other.isVisible());
        QVERIFY(!m_mainScreen.isVisible());
        QCOMPARE(platform::qt::nativeWidget(m_other)->windowTitle(), QStringLiteral("Korvalen"));
        QVERIFY(platform::qt::nativeWidget(m_other)->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(platform::qt::nativeWidget(m_other)->isFullScreen());
        // Showing a visible screen again runs no notification.
        const int shows = m_other.shows;
        m_other.showScreen();
        QCOMPARE(m_other.shows, shows);
        m_other.onShow = nullptr; // it refers to this function's locals
        switchScreen(&m_other, &m_mainScreen);
    }

    void closeRequestIsLeftToTheScreen()
    {
        m_other.showScreen();
        QVERIFY(platform::qt::nativeWidget(m_other)->close()
                == false); // the window system's request never closes the window itself
        QCOMPARE(m_other.closeRequests, 1);
        QVERIFY(m_other.isVisible());
        m_other.hideScreen();
    }

    void closingMainScreenEndsLoopOnceActionReturns()
    {
        // Plays the part of the program's own loop. The close is queued with a zero timer so that
        // it happens once exec() is running; an exit requested before that would have no effect.
        QEventLoop loop;
        bool actionFinished = false;
        QTimer::singleShot(0, [&] {
            m_mainScreen.closeScreen();
            QTest::qWait(50); // the action goes on; the loop ends only afterwards
            actionFinished = true;
        });
        // If the close fails to end the loop, this gives up after five seconds with code 1, so the
        // comparison with 0 fails instead of the test hanging. The loop is the timer's context
        // object, so the callback is dropped once the loop is destroyed.
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(actionFinished);
        // Closing the main screen ends the loop but does not hide the screen.
        QVERIFY(m_mainScreen.isVisible());
    }

    void controlChangeRepaintsOnlyItsOldAndNewAreas()
    {
        RecordingScreen screen;
        platform::Picture picture(screen, "tutorial_fingers.jpg", {0, 0});
        platform::Shape ball(screen, {200, 200, 17, 17});
        ball.setBrushColour(red);
        screen.showScreen();
        QCOMPARE(surface(screen).pixel(50, 50), pictureAt("tutorial_fingers.jpg", 50, 50));
        QCOMPARE(surface(screen).pixel(208, 208), qRgb(255, 0, 0));

        // Direct drawing lands on top of everything.
        platform::DrawingSurface &canvas = screen.canvas();
        canvas.setPenColour(yellow);
        canvas.moveTo(0, 208);
        canvas.lineTo(399, 208);
        canvas.setPixel(50, 50, white);
        canvas.setPixel(300, 100, white);
        QCOMPARE(surface(screen).pixel(208, 208), qRgb(255, 255, 0));
        QCOMPARE(surface(screen).pixel(50, 50), qRgb(255, 255, 255));

        // Moving the ball wipes the drawing in its old and new areas only, in what the
        // window paints as much as on the surface.
        ball.setLeft(250);
        const QImage painted = platform::qt::nativeWidget(screen)->grab().toImage();
        QCOMPARE(painted.pixel(208, 208), qRgb(0, 0, 0));
        QCOMPARE(painted.pixel(258, 208), qRgb(255, 0, 0));
        QCOMPARE(surface(screen).pixel(208, 208), qRgb(0, 0, 0));
        QCOMPARE(surface(screen).pixel(258, 208), qRgb(255, 0, 0));
        QCOMPARE(surface(screen).pixel(100, 208), qRgb(255, 255, 0));
        QCOMPARE(surface(screen).pixel(50, 50), qRgb(255, 255, 255));

        // Hiding and recolouring repaint too.
        picture.hide();
        QCOMPARE(surface(screen).pixel(50, 50), qRgb(0, 0, 0));
        ball.setBrushColour(green);
        QCOMPARE(surface(screen).pixel(258, 208), qRgb(0, 255, 0));

        // Showing the screen repaints it whole.
        screen.hideScreen();
        screen.showScreen();
        QCOMPARE(surface(screen).pixel(100, 208), qRgb(0, 0, 0));
        QCOMPARE(surface(screen).pixel(300, 100), qRgb(0, 0, 0));
        screen.hideScreen();
    }

    // The ball is copied from a picture of itself; it must match the circle drawn in
    // place, wherever it goes and whatever its size and colours become.
    void ballMatchesCircleDrawnInPlace()
    {
        RecordingScreen screen;
        platform::Shape ball(screen, {280, 224, 17, 17});
        screen.showScreen();
        const auto drawnInPlace = [&](const platform::Rect &r, QColor fill, QColor outline) {
            QImage expected(surface(screen).size(), surface(screen).format());
            expected.fill(Qt::black);
            QPainter painter(&expected);
            painter.setPen(QPen(outline, 1));
            painter.setBrush(fill);
            const int side = std::min(r.width, r.height);
            painter.drawEllipse(
                QRect(r.left + (r.width - side) / 2, r.top + (r.height - side) / 2, side, side).adjusted(0, 0, -1, -1));
            return expected;
        };
        const auto matches = [&](QColor fill, QColor outline) {
            const platform::Rect r = ball.geometry();
            const QRect area = platform::qt::toQRect(r).adjusted(-2, -2, 2, 2);
            return surface(screen).copy(area) == drawnInPlace(r, fill, outline).copy(area);
        };

        ball.setBrushColour(red);
        for (int step = 200; step <= 360; ++step) {
            ball.setLeft(2 * step - 100);
            ball.setTop(step);
            QVERIFY2(matches(Qt::red, Qt::black), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        ball.setPenColour(yellow);
        QVERIFY(matches(Qt::red, Qt::yellow));
        ball.setBrushColour(green);
        QVERIFY(matches(Qt::green, Qt::yellow));
        ball.setGeometry({520, 300, 200, 200});
        QVERIFY(matches(Qt::green, Qt::yellow));
        ball.setGeometry({100, 100, 40, 17});
        QVERIFY(matches(Qt::green, Qt::yellow));
        screen.hideScreen();
    }

    // A screen not drawn on directly paints its controls straight into the window's own pixels,
    // which must be what a painter draws, as the ball passes over a picture and a label.
    void windowPixelsMatchWhatAPainterDraws()
    {
        RecordingScreen screen;
        platform::Picture picture(screen, "tutorial_fingers.jpg", {0, 0});
        platform::Label label(screen, {196, 196}, "ЖЖ", platform::Look{{}, yellow, {0, 0, 128}});
        platform::Shape ball(screen, {180, 180, 17, 17});
        ball.setBrushColour(red);
        QWidget *window = platform::qt::nativeWidget(screen);
        screen.showScreen();
        QCoreApplication::processEvents();
        const QRect around(150, 150, 120, 120);
        for (int step = 0; step < 24; ++step) {
            ball.setLeft(180 + 2 * step);
            ball.setTop(180 + step);
            QCoreApplication::processEvents();
            const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
            const QImage painted = window->grab().toImage();
            QVERIFY2(shown.convertToFormat(QImage::Format_RGB32).copy(around)
                         == painted.convertToFormat(QImage::Format_RGB32).copy(around),
                     qPrintable(QStringLiteral("step %1").arg(step)));
        }
        screen.hideScreen();
    }

    void dashedLineHasBlackGaps()
    {
        RecordingScreen screen;
        // The picture lies behind the line so that black pixels in the gaps come from the line
        // itself and not from an empty black screen.
        platform::Picture picture(screen, "menu_frame.jpg", {0, 0});
        screen.showScreen();
        platform::DrawingSurface &canvas = screen.canvas();
        canvas.setPenStyle(platform::PenStyle::Dash);
        canvas.setPenColour(yellow);
        canvas.moveTo(0, 10);
        canvas.lineTo(199, 10);
        int yellows = 0, blacks = 0, others = 0;
        // Stops at x 198, the last point drawn. Each of the 199 pixels must be yellow or black; a
        // gap that let the picture through would count in others.
        for (int x = 0; x < 199; ++x) {
            const QRgb pixel = surface(screen).pixel(x, 10);
            (pixel == qRgb(255, 255, 0) ? yellows : pixel == qRgb(0, 0, 0) ? blacks : others)++;
        }
        QVERIFY(yellows > blacks);
        QVERIFY(blacks > 20);
        QCOMPARE(others, 0);
        // The last point is left out.
        QCOMPARE(surface(screen).pixel(199, 10), pictureAt("menu_frame.jpg", 199, 10));
        screen.hideScreen();
    }

    void pictureButtonRunsItsActionOnReleaseOverIt()
    {
        RecordingScreen screen;
        platform::PictureButton control(screen, "button_start.bmp", "НАЧАТЬ", {10, 10});
        // The button is drawn in the window: the pointer reaches it there, at its top-left.
        QWidget *window = platform::qt::nativeWidget(screen);
        const QPoint origin(10, 10);
        int runs = 0;
        control.setAction([&] { ++runs; });
        screen.showScreen();

        QCOMPARE(QSize(control.width(), control.height()), QSize(196, 24));
        QCOMPARE(platform::controls::describe(control).state.focusable, false);
        QCOMPARE(QString::fromStdString(platform::controls::describe(control).name), QStringLiteral("НАЧАТЬ"));

        QTest::mouseClick(window, Qt::LeftButton, {}, origin + QPoint(20, 12));
        QCOMPARE(runs, 1);
        QTest::mouseClick(window, Qt::RightButton, {}, origin + QPoint(20, 12));
        QCOMPARE(runs, 1);
        QTest::mousePress(window, Qt::LeftButton, {}, origin + QPoint(20, 12));
        QTest::mouseRelease(window, Qt::LeftButton, {}, origin + QPoint(300, 100));
        QCOMPARE(runs, 1);

        // Dragged off with the button held, the press is let go elsewhere: nothing runs.
        // Dragged back on, the release over it runs the action.
        const auto drag = [&](QPoint to) {
            QMouseEvent move(QEvent::MouseMove, origin + to, window->mapToGlobal(origin + to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(window, &move);
        };
        QTest::mousePress(window, Qt::LeftButton, {}, origin + QPoint(20, 12));
        drag({300, 100});
        QCOMPARE(runs, 1);
        QTest::mouseRelease(window, Qt::LeftButton, {}, origin + QPoint(300, 100));
        QCOMPARE(runs, 1);
        QTest::mousePress(window, Qt::LeftButton, {}, origin + QPoint(20, 12));
        drag({300, 100});
        drag({30, 12});
        QTest::mouseRelease(window, Qt::LeftButton, {}, origin + QPoint(30, 12));
        QCOMPARE(runs, 2);

        QVERIFY(!control.hasFocus());
        QCOMPARE(platform::controls::focusedControl(screen), nullptr);
        control.click();
        QCOMPARE(runs, 3);
        screen.hideScreen();
    }

    void pictureButtonFaceIsTransparentAndMovesWhenDown()
    {
        RecordingScreen screen;
        platform::Picture background(screen, "menu_frame.jpg", {0, 0});
        platform::PictureButton control(screen, "button_ok.bmp", "ОКЕЙ", {10, 10});
        QWidget *window = platform::qt::nativeWidget(screen);
        screen.showScreen();
        const QImage up = window->grab().toImage();
        // The face sits one pixel below the button's top; its black corners show what lies beneath.
        QCOMPARE(pictureAt("button_ok.bmp", 0, 0), qRgb(0, 0, 0));
        QCOMPARE(up.pixel(10, 11), pictureAt("menu_frame.jpg", 10, 11));
        const QRgb middle = pictureAt("button_ok.bmp", 98, 11);
        QVERIFY(middle != qRgb(0, 0, 0));
        QCOMPARE(up.pixel(108, 22), middle);
        // Held down with the pointer over it.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 20));
        const QImage down = window->grab().toImage();
        QCOMPARE(down.pixel(109, 23), middle);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
        screen.hideScreen();
    }
};

// Creates the QApplication before the test object, which matters because the member screens own
// widgets.
QTEST_MAIN(TstScreen)
#include "tst_screen.moc"
