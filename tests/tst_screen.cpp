// Screens: switching and closing, the kept surface and its repaints, the picture button.

#include "shell/screens.h"

#include "platform/drawingsurface.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/screen.h"
#include "platform/shape.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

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

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TstScreen : public QObject {
    Q_OBJECT

    // The first screen created is the main one.
    RecordingScreen mainScreen;
    RecordingScreen other;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void switchShowsTargetBeforeHidingSource()
    {
        mainScreen.showScreen();
        bool sourceVisibleDuringShow = false;
        bool targetVisibleDuringShow = true;
        other.onShow = [&] {
            sourceVisibleDuringShow = mainScreen.isVisible();
            targetVisibleDuringShow = other.isVisible();
        };
        switchScreen(&mainScreen, &other);
        QVERIFY(sourceVisibleDuringShow);
        QVERIFY(!targetVisibleDuringShow);
        QVERIFY(other.isVisible());
        QVERIFY(!mainScreen.isVisible());
        QCOMPARE(other.windowTitle(), QStringLiteral("Korvalen"));
        QVERIFY(other.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(other.isFullScreen());
        // Showing a visible screen again runs no notification.
        const int shows = other.shows;
        other.showScreen();
        QCOMPARE(other.shows, shows);
        other.onShow = nullptr; // it refers to this function's locals
        switchScreen(&other, &mainScreen);
    }

    void closeRequestIsLeftToTheScreen()
    {
        other.showScreen();
        QVERIFY(other.close() == false); // the window system's request never closes the window itself
        QCOMPARE(other.closeRequests, 1);
        QVERIFY(other.isVisible());
        other.hide();
    }

    void closingMainScreenEndsLoopOnceActionReturns()
    {
        QEventLoop loop;
        bool actionFinished = false;
        QTimer::singleShot(0, [&] {
            mainScreen.closeScreen();
            QTest::qWait(50); // the action goes on; the loop ends only afterwards
            actionFinished = true;
        });
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(actionFinished);
        QVERIFY(mainScreen.isVisible());
    }

    void controlChangeRepaintsOnlyItsOldAndNewAreas()
    {
        RecordingScreen screen;
        screen.setGeometry(0, 0, 400, 300);
        platform::Picture picture(&screen, filled({100, 100}, Qt::blue), {0, 0});
        platform::Shape ball(&screen);
        ball.setGeometry(QRect(200, 200, 17, 17));
        ball.setBrushColor(Qt::red);
        screen.showScreen();
        QCOMPARE(screen.surface().pixel(50, 50), qRgb(0, 0, 255));
        QCOMPARE(screen.surface().pixel(208, 208), qRgb(255, 0, 0));

        // Direct drawing lands on top of everything.
        platform::DrawingSurface &canvas = screen.canvas();
        canvas.setPenColor(Qt::yellow);
        canvas.moveTo(0, 208);
        canvas.lineTo(399, 208);
        canvas.setPixel(50, 50, Qt::white);
        canvas.setPixel(300, 100, Qt::white);
        QCOMPARE(screen.surface().pixel(208, 208), qRgb(255, 255, 0));
        QCOMPARE(screen.surface().pixel(50, 50), qRgb(255, 255, 255));

        // Moving the ball wipes the drawing in its old and new areas only.
        ball.setLeft(250);
        QCOMPARE(screen.surface().pixel(208, 208), qRgb(0, 0, 0));
        QCOMPARE(screen.surface().pixel(258, 208), qRgb(255, 0, 0));
        QCOMPARE(screen.surface().pixel(100, 208), qRgb(255, 255, 0));
        QCOMPARE(screen.surface().pixel(50, 50), qRgb(255, 255, 255));

        // Hiding and recolouring repaint too.
        picture.hide();
        QCOMPARE(screen.surface().pixel(50, 50), qRgb(0, 0, 0));
        ball.setBrushColor(Qt::green);
        QCOMPARE(screen.surface().pixel(258, 208), qRgb(0, 255, 0));

        // Showing the screen repaints it whole.
        screen.hide();
        screen.showScreen();
        QCOMPARE(screen.surface().pixel(100, 208), qRgb(0, 0, 0));
        QCOMPARE(screen.surface().pixel(300, 100), qRgb(0, 0, 0));
        screen.hide();
    }

    void dashedLineHasBlackGaps()
    {
        RecordingScreen screen;
        screen.setGeometry(0, 0, 200, 50);
        platform::Picture picture(&screen, filled({200, 50}, Qt::blue), {0, 0});
        screen.showScreen();
        platform::DrawingSurface &canvas = screen.canvas();
        canvas.setPenStyle(platform::DrawingSurface::PenStyle::Dash);
        canvas.setPenColor(Qt::yellow);
        canvas.moveTo(0, 10);
        canvas.lineTo(199, 10);
        int yellow = 0, black = 0, other = 0;
        for (int x = 0; x < 199; ++x) {
            const QRgb pixel = screen.surface().pixel(x, 10);
            (pixel == qRgb(255, 255, 0) ? yellow : pixel == qRgb(0, 0, 0) ? black : other)++;
        }
        QVERIFY(yellow > black);
        QVERIFY(black > 20);
        QCOMPARE(other, 0);
        screen.hide();
    }

    void pictureButtonRunsItsActionOnReleaseOverIt()
    {
        RecordingScreen screen;
        QImage face = filled({196, 22}, QColor(10, 12, 20));
        face.setPixel(0, 21, qRgb(0, 0, 0));
        auto *button = new platform::PictureButton(&screen, face, QStringLiteral("НАЧАТЬ"), {10, 10});
        int runs = 0;
        button->setAction([&] { ++runs; });
        screen.showScreen();

        QCOMPARE(button->size(), QSize(196, 24));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->accessibleName(), QStringLiteral("НАЧАТЬ"));

        QTest::mouseClick(button, Qt::LeftButton, {}, {20, 12});
        QCOMPARE(runs, 1);
        QTest::mouseClick(button, Qt::RightButton, {}, {20, 12});
        QCOMPARE(runs, 1);
        QTest::mousePress(button, Qt::LeftButton, {}, {20, 12});
        QTest::mouseRelease(button, Qt::LeftButton, {}, {300, 100});
        QCOMPARE(runs, 1);
        QVERIFY(!button->hasFocus());
        screen.hide();
    }

    void pictureButtonFaceIsTransparentAndMovesWhenDown()
    {
        RecordingScreen screen;
        platform::Picture background(&screen, filled({400, 100}, Qt::red), {0, 0});
        QImage face = filled({196, 22}, QColor(10, 12, 20));
        face.setPixel(0, 21, qRgb(0, 0, 0));
        face.setPixel(0, 0, qRgb(0, 0, 0));
        face.setPixel(100, 5, qRgb(255, 255, 0));
        auto *button = new platform::PictureButton(&screen, face, QStringLiteral("ОКЕЙ"), {10, 10});
        screen.showScreen();
        const QImage up = screen.grab().toImage();
        // The face sits one pixel below the button's top; its black corners show what lies beneath.
        QCOMPARE(up.pixel(10, 11), qRgb(255, 0, 0));
        QCOMPARE(up.pixel(110, 16), qRgb(255, 255, 0));
        button->setDown(true);
        const QImage down = screen.grab().toImage();
        QCOMPARE(down.pixel(111, 17), qRgb(255, 255, 0));
        screen.hide();
    }
};

QTEST_MAIN(TstScreen)
#include "tst_screen.moc"
