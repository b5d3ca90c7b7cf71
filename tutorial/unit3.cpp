#include "tutorial/unit3.h"

#include "menu/unit2.h"
#include "shell/screens.h"

#include "platform/fonts.h"
#include "platform/imagedecoder.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"

const QStringList TForm3::instructions = {
    QStringLiteral("Ваша задача - поставить пальцы левой руки  на четыре крайние буквы "),
    QStringLiteral("основного ряда. Найти их нетрудно. На буквах а и о (русских) или f и j (латиница) "),
    QStringLiteral("есть точечки. Иногда проиводители клавиатур вместо точек (пупырышек) ставят "),
    QStringLiteral("рисочки."),
    QStringLiteral("Эти рисочки помогают определить исходную позицию:"),
    QStringLiteral("  а - указательный;"),
    QStringLiteral("  в - средний;"),
    QStringLiteral("  ы - безымянный;"),
    QStringLiteral("  ф - мизинец."),
    QStringLiteral("ФЫВА, если читать слева направо, АВЫФ, если читать справа налево."),
    QStringLiteral("Пальцы правой руки поставьте так:"),
    QStringLiteral("  о - указательный;"),
    QStringLiteral("  л - средний;"),
    QStringLiteral("  д - безымяный; "),
    QStringLiteral("  ж - мизинец."),
    QStringLiteral("ОЛДЖ."),
    QStringLiteral("Пятьдесят процентов успеха зависит именно от правильной постановке рук, от "),
    QStringLiteral("того, насколько точно, быстро вы научитесь  ставить пальцы на исходную "),
    QStringLiteral("позицию, от умения, не глядя на клавиатуру, находить основную позицию, "),
    QStringLiteral("чувствовать ее, ощущать. Вот тут вам пупырышки и помогут."),
};

TForm3::TForm3(QWidget *parent) : Screen(parent)
{
    Image2 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/tutorial_frame.jpg")));
    Image2->setStretched(true);
    Image2->setFillsClientArea(true);
    Image1 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/tutorial_keyboard.jpg")),
                                                 QPoint(16, 96));
    Image4 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/tutorial_fingers.jpg")),
                                                 QPoint(32, 352));
    Image5 = std::make_unique<platform::Picture>(this, platform::loadPicture(QStringLiteral(":/tutorial_hand.jpg")),
                                                 QPoint(208, 352));
    SpeedButton1 = new platform::PictureButton(this, platform::loadPicture(QStringLiteral(":/button_ok.bmp")),
                                               QStringLiteral("ОКЕЙ"), QPoint(302, 536));
    SpeedButton1->setAction([this] { Button1Click(); });

    Memo1 = new platform::MemoBox(this);
    Memo1->setGeometry(376, 128, 417, 281);
    Memo1->setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
    Memo1->setPalette(colours);
    Memo1->setKeepsSelectionVisible(true);
    Memo1->setLines(instructions);
}

TForm3::~TForm3() = default;

void TForm3::closeRequested()
{
    Form2->closeScreen();
}

void TForm3::Button1Click()
{
    switchScreen(this, Form2);
}
