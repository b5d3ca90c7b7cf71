#include "game/unit1.h"

#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/editbox.h"
#include "platform/eventdispatch.h"
#include "platform/fonts.h"
#include "platform/imagedecoder.h"
#include "platform/label.h"
#include "platform/mediaplayer.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/random.h"
#include "platform/shape.h"
#include "platform/tickcounter.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");

// Letters are single-byte code page 1251 characters: A–Y are 65–89, А–Я are 192–223.
QChar letterFromCode(int code)
{
    return code >= 192 ? QChar(0x0410 + (code - 192)) : QChar(code);
}

platform::EditBox *makeEditBox(QWidget *parent, const QRect &bounds, int fontHeight)
{
    auto *edit = new platform::EditBox(parent);
    edit->setGeometry(bounds);
    edit->setFont(platform::pixelFont(timesNewRoman, fontHeight, true));
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    edit->setPalette(colours);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

} // namespace

TForm1::TForm1(QWidget *parent) : Screen(parent)
{
    Image1 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/game_attacker.jpg")),
                                                 QPoint(0, 0));
    Image2 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/game_defender.jpg")),
                                                 QPoint(504, 0));
    Image3 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/game_planet.jpg")),
                                                 QPoint(520, 320));
    Shape1 = std::make_unique<platform::Shape>(this);
    Shape1->setGeometry(QRect(280, 224, 17, 17));
    Shape1->setBrushColor(QColor(0xFF, 0x00, 0x00));
    Shape1->setPenColor(Qt::black);
    Shape1->hide();

    SpeedButton1 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_back.bmp")),
                                               QStringLiteral("НАЗАД"), QPoint(32, 515));
    SpeedButton2 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_start.bmp")),
                                               QStringLiteral("НАЧАТЬ"), QPoint(32, 488));
    SpeedButton3 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_exit.bmp")),
                                               QStringLiteral("ВЫХОД"), QPoint(32, 544));
    SpeedButton1->setAction([this] { Image4Click(); });
    SpeedButton2->setAction([this] { BitBtn1Click(); });
    SpeedButton3->setAction([this] { Button1Click(); });

    Label1 = std::make_unique<platform::Label>(this, QPoint(728, 152), QStringLiteral("0"),
                                               platform::pixelFont(timesNewRoman, 13), Qt::white);

    Edit1 = makeEditBox(this, QRect(304, 544, 193, 30), 19);
    Edit1->setUpperCase(true);
    Edit1->setAccessibleName(QStringLiteral("Ввод буквы"));
    Edit2 = makeEditBox(this, QRect(375, 72, 49, 33), 27);
    Edit2->setReadOnly(true);
    Edit2->setFrame(false);
    Edit2->setAccessibleName(QStringLiteral("Буква"));
    setTabOrder(Edit1, Edit2);
    Edit1->setFocus();

    MediaPlayer1 = std::make_unique<platform::MediaPlayer>("7.mid");
    MediaPlayer2 = std::make_unique<platform::MediaPlayer>("12.mid");
}

TForm1::~TForm1() = default;

void TForm1::FormShow()
{
    if (!Form2->CheckBox1->isChecked())
        return;
    platform::MediaPlayer *player = Form2->RadioButton2->isChecked() ? MediaPlayer1.get() : MediaPlayer2.get();
    player->open();
    player->play();
}

void TForm1::Image4Click()
{
    switchScreen(this, Form2);
    MediaPlayer1->close();
    MediaPlayer2->close();
    Shape1->hide();
}

void TForm1::Button1Click()
{
    MediaPlayer1->close();
    closeScreen();
    Form2->closeScreen();
}

void TForm1::BitBtn1Click()
{
    int hits = 0;
    int stepWait = 20;
    if (Form2->RadioButton1->isChecked())
        stepWait = 10;
    int letterSpan = 25;
    int letterBase = 65;
    if (Form2->RadioButton3->isChecked()) {
        letterSpan = 32;
        letterBase = 192;
    }

    while (Form2->letterCount() > hits) {
        Label1->setText(QString::number(hits + 1));
        SpeedButton2->hide();
        Edit1->clear();
        Shape1->setHeight(17);
        Shape1->setWidth(17);
        Shape1->show();
        Shape1->setBrushColor(QColor(0xFF, 0x00, 0x00));
        platform::randomize();
        const QString letter = letterFromCode(letterBase + platform::random(letterSpan));
        Edit2->setText(letter);

        bool hit = false;
        for (int step = 200; step <= 360 && !hit; ++step) {
            Shape1->setLeft(2 * step - 100);
            Shape1->setTop(step);
            Delay(stepWait);
            if (Edit1->text() == letter)
                hit = true;
            else
                Edit1->clear();
        }

        if (!hit) {
            // The ball becomes a black disk over the planet and the round ends at once.
            Shape1->setBrushColor(palette().color(QPalette::Window));
            Shape1->setLeft(520);
            Shape1->setTop(300);
            Shape1->setHeight(200);
            Shape1->setWidth(200);
            SpeedButton2->show();
            break;
        }

        // Laser: two dashed yellow lines from the guns to the ball, then painted out black.
        platform::DrawingSurface &surface = canvas();
        surface.setPenStyle(platform::DrawingSurface::PenStyle::Dash);
        surface.setPenWidth(1);
        surface.setPenColor(QColor(0xFF, 0xFF, 0x00));
        surface.moveTo(536, 160);
        surface.lineTo(Shape1->left() + 4, Shape1->top() + 4);
        surface.moveTo(544, 166);
        surface.lineTo(Shape1->left() + 13, Shape1->top() + 13);
        Delay(20);
        surface.setPenColor(palette().color(QPalette::Window));
        surface.moveTo(536, 160);
        surface.lineTo(Shape1->left() + 4, Shape1->top() + 4);
        surface.moveTo(544, 166);
        surface.lineTo(Shape1->left() + 13, Shape1->top() + 13);
        ++hits;
        if (Form2->letterCount() == hits)
            Shape1->hide();
    }
    SpeedButton2->show();
}

void TForm1::Delay(int ms)
{
    // Sleeps between events instead of polling; the fine clock keeps the truncated
    // tick count from ending a wait up to a millisecond early.
    QElapsedTimer fine;
    fine.start();
    const uint32_t start = platform::tickCount();
    platform::dispatchPendingEvents();
    for (;;) {
        const uint32_t elapsed = platform::tickCount() - start;
        const int64_t remainingNs = int64_t(ms) * 1000000 - fine.nsecsElapsed();
        if (int64_t(elapsed) >= int64_t(ms) && remainingNs <= 0)
            return;
        const int64_t remainingTicks = int64_t(ms) - int64_t(elapsed);
        const int64_t remainingMs = std::max<int64_t>({remainingTicks, (remainingNs + 999999) / 1000000, 1});
        platform::dispatchEventsWithin(static_cast<uint32_t>(remainingMs));
    }
}
