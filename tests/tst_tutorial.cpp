// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tutorial screen: its text, its pictures and the way back.

#include "screenfixture.h"

#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/core/pictures.h"
#include "platform/qt/fonts.h"

#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

class TstTutorial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::qt::installFontSubstitutes();
        setUpScreens();
    }

    // The text and where it sits are tested on the null backend (tests/null/tutorial.cpp); here
    // the Qt box that shows it.
    void instructionsBoxIsReadOnlyAndWraps()
    {
        const auto *memo = static_cast<QPlainTextEdit *>(w(Form3->Memo1));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // With Wine's MS Sans Serif, whose widths are the original's, every line fits the box's
    // 417 px as it did on Windows: none wraps.
    void everyLineFitsItsWidth()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")))
            QSKIP("Wine's MS Sans Serif (Debian's fonts-wine) is not installed");
        const auto *memo = static_cast<QPlainTextEdit *>(w(Form3->Memo1));
        QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("MS Sans Serif"));
        switchScreen(Form2, Form3);
        QStringList wrapped;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout()->lineCount() != 1)
                wrapped << block.text();
        }
        switchScreen(Form3, Form2);
        QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QLatin1Char('|'))));
    }

    // The bitmap font has only its 8 pt size (11 px characters in a 13 px cell); at other
    // sizes, such as the menu description's 13 px, a scalable stand-in draws.
    void bitmapFontServesOnlyItsOwnSize()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")))
            QSKIP("Wine's MS Sans Serif (Debian's fonts-wine) is not installed");
        const QFontInfo small(platform::qt::pixelFont(QStringLiteral("MS Sans Serif"), 11));
        QCOMPARE(small.family(), QStringLiteral("MS Sans Serif"));
        const QFontInfo large(platform::qt::pixelFont(QStringLiteral("MS Sans Serif"), 13));
        QVERIFY(large.family() != QStringLiteral("MS Sans Serif"));
        QCOMPARE(large.pixelSize(), 13);
    }

    void nothingTakesFocusByTabButSelectionStaysVisible()
    {
        const auto *memo = static_cast<QPlainTextEdit *>(w(Form3->Memo1));
        QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
        QVERIFY(!platform::controls::describe(*Form3->SpeedButton1).state.focusable);
        const QPalette colours = memo->palette();
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Active, QPalette::Highlight));
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void frameStretchesOnALargerDisplay()
    {
        switchScreen(Form2, Form3);
        window(*Form3)->setGeometry(0, 0, 1600, 1200);
        QCOMPARE(platform::qt::toQRect(Form3->Image2->geometry()), QRect(0, 0, 1600, 1200));
        QVERIFY(Form3->Image2->isStretched());
        QCOMPARE(platform::qt::toQRect(Form3->Image1->geometry()), QRect(16, 96, 350, 248));
        QCOMPARE(platform::qt::toQRect(Form3->Image4->geometry()), QRect(32, 352, 140, 140));
        QCOMPARE(platform::qt::toQRect(Form3->Image5->geometry()), QRect(208, 352, 140, 140));
        QCOMPARE(platform::qt::toQRect(Form3->SpeedButton1->geometry()), QRect(302, 536, 196, 24));
        QCOMPARE(platform::qt::toQRect(Form3->Memo1->geometry()), QRect(376, 128, 417, 281));
        // The frame's glowing border runs along the edges of the whole screen.
        const QImage &shown = surface(*Form3);
        const auto brightestNear = [&](QPoint centre) {
            int best = 0;
            for (int dy = -12; dy <= 12; ++dy) {
                for (int dx = -12; dx <= 12; ++dx) {
                    const QPoint p = centre + QPoint(dx, dy);
                    if (shown.rect().contains(p))
                        best = std::max(best, qRed(shown.pixel(p)));
                }
            }
            return best;
        };
        QVERIFY(brightestNear({800, 1190}) > 100);
        QVERIFY(brightestNear({1590, 600}) > 100);
        switchScreen(Form3, Form2);
    }

    // Each place shows its own picture, drawn whole at its natural size.
    void everyPictureStandsInItsPlace()
    {
        switchScreen(Form2, Form3);
        const QImage &shown = surface(*Form3);
        const struct {
            const char *name;
            QPoint topLeft;
        } places[] = {
            {"tutorial_keyboard.jpg", {16, 96}},
            {"tutorial_fingers.jpg", {32, 352}},
            {"tutorial_hand.jpg", {208, 352}},
        };
        for (const auto &place : places) {
            const platform::PixelImage &picture = platform::builtInPicture(place.name);
            int differing = 0;
            for (int y = 0; y < picture.height; y += 3) {
                for (int x = 0; x < picture.width; x += 3)
                    differing += shown.pixel(place.topLeft + QPoint(x, y)) != picture.pixel(x, y);
            }
            QVERIFY2(differing == 0, place.name);
        }
        switchScreen(Form3, Form2);
    }
};

QTEST_MAIN(TstTutorial)
#include "tst_tutorial.moc"
