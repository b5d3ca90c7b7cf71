// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Picture decoding: the built-in pictures, damaged JPEGs and bitmaps.

#include "platform/error.h"
#include "platform/core/imagedecoder.h"
#include "platform/core/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <random>
#include <thread>
#include <vector>

namespace {

// Gives an empty array when the file cannot be opened, so a missing asset reaches the decoders as
// empty input instead of failing here.
QByteArray readAsset(const QString &name)
{
    QFile file(QStringLiteral(KORVALEN_SOURCE_DIR "/assets/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Borrows the array's bytes without copying them, so the array must outlive the view. A temporary
// passed here lasts until the end of the full expression, long enough for a decode call around it.
std::string_view view(const QByteArray &data) { return std::string_view(data.constData(), size_t(data.size())); }

QSize sizeOf(const platform::PixelImage &image) { return QSize(image.width, image.height); }

} // namespace

// Checks the decoders against the picture files in the source tree, against Qt's own reader and
// against damaged input. Qt Test runs the slots in the order they are declared and feeds each slot
// the rows of its _data partner. The built-in pictures are kept for the whole process, so a slot
// that asks for one leaves it decoded for the slots after it.
class TstImageDecoder : public QObject {
    Q_OBJECT

private slots:
    // First, while no picture is decoded: askers running ahead of the prefetch decode
    // for themselves, and every name is decoded once and shared.
    void askersAndThePrefetchShareOneDecodeEach()
    {
        platform::prefetchBuiltInPictures();
        const std::vector<std::string> names = platform::builtInPictureNames();
        // Matches the size table below: nine named rows and six buttons.
        QCOMPARE(names.size(), size_t(15));
        constexpr size_t askers = 4;
        // Sized in full before a thread starts. Each thread then writes only to its own row and
        // nothing reallocates, so no lock is needed.
        std::vector<std::vector<const platform::PixelImage *>> seen(
            askers, std::vector<const platform::PixelImage *>(names.size()));
        std::vector<std::thread> threads;
        for (size_t asker = 0; asker < askers; ++asker) {
            // The index is captured by value because the loop changes it while earlier threads
            // still run.
            threads.emplace_back([&, asker] {
                // Each starts elsewhere in the list, the last from its end backwards.
                for (size_t i = 0; i < names.size(); ++i) {
                    // With 15 names, askers 0, 1 and 2 start at 0, 4 and 8 and wrap round, so
                    // asker 2 reaches index 0 at i = 7. Asker 3 walks from 14 down to 0. Each
                    // still visits every name once.
                    const size_t at = asker + 1 == askers ? names.size() - 1 - i : (i + asker * 4) % names.size();
                    // Keeps the address, not a copy, because the comparison below is about sharing
                    // one object.
                    seen[asker][at] = &platform::builtInPicture(names[at]);
                }
            });
        }
        // All threads are joined before the first check: a failing QCOMPARE returns from the slot,
        // and destroying a thread that is still joinable ends the process. Joining also makes
        // their writes visible here.
        for (std::thread &thread : threads)
            thread.join();
        // Equal addresses prove that the askers got one shared picture. A separate decode of the
        // file then proves that its pixels are right.
        for (size_t i = 0; i < names.size(); ++i) {
            for (size_t asker = 1; asker < askers; ++asker)
                QCOMPARE(seen[asker][i], seen[0][i]);
            const QByteArray data = readAsset(QString::fromStdString(names[i]));
            const platform::PixelImage fresh
                = names[i].ends_with(".jpg") ? platform::decodeJpeg(view(data)) : platform::decodeBmp(view(data));
            QVERIFY2(seen[0][i]->pixels == fresh.pixels, names[i].c_str());
        }
    }

    void builtInPicturesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("attacking ship") << "game_attacker.jpg" << QSize(298, 220);
        QTest::newRow("defending ship") << "game_defender.jpg" << QSize(293, 188);
        QTest::newRow("planet") << "game_planet.jpg" << QSize(275, 259);
        QTest::newRow("menu frame") << "menu_frame.jpg" << QSize(800, 600);
        QTest::newRow("menu decoration") << "menu_alien.bmp" << QSize(192, 182);
        QTest::newRow("tutorial frame") << "tutorial_frame.jpg" << QSize(800, 600);
        QTest::newRow("keyboard") << "tutorial_keyboard.jpg" << QSize(350, 248);
        QTest::newRow("fingertips") << "tutorial_fingers.jpg" << QSize(140, 140);
        QTest::newRow("hand") << "tutorial_hand.jpg" << QSize(140, 140);
        // The six buttons share one size, and "next" becomes button_next.bmp.
        for (const char *name : {"next", "tutorial", "exit", "back", "start", "ok"})
            QTest::newRow(name) << QStringLiteral("button_%1.bmp").arg(QLatin1String(name)) << QSize(196, 22);
    }

    void builtInPicturesHaveTheirSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // The header gives the size the decoder finds.
        const auto header = platform::builtInPictureSize(name.toStdString());
        QVERIFY(header);
        QCOMPARE(QSize(header->first, header->second), size);
        const platform::PixelImage &image = platform::builtInPicture(name.toStdString());
        QCOMPARE(sizeOf(image), size);
        // For the buttons this is pixel (0, 21), the start of the bottom row. qRgb sets alpha to
        // 255, so the decoder has to deliver opaque pixels for this to match.
        if (name.contains(QLatin1String("button_")))
            QCOMPARE(image.pixel(0, size.height() - 1), qRgb(0, 0, 0));
    }

    // Headers that give no size: the picture is then decoded at once, and reported if need be.
    void sizeUnknownWithoutAFrameHeader()
    {
        const QByteArray jpeg = readAsset(QStringLiteral("game_planet.jpg"));
        QByteArray bmp = readAsset(QStringLiteral("menu_alien.bmp"));
        QByteArray flat = bmp;
        flat[22] = flat[23] = flat[24] = flat[25] = 0; // height 0
        // Cut just before the baseline frame marker, so the segments ahead of it are intact but no
        // size follows.
        QByteArray noFrame = jpeg.left(jpeg.indexOf("\xFF\xC0"));
        // A segment length counts its own two bytes, so a length of 1 is impossible and must not
        // be used to step forward.
        QByteArray badLength = jpeg.left(4) + QByteArray("\x00\x01", 2);
        // The fourth entry puts a 16 × 16 frame header after a start-of-scan marker, where it must
        // no longer count. Its length of 17 is given because the bytes contain zeros, which would
        // otherwise end the string.
        for (const QByteArray &data :
             {QByteArray("not a picture"), jpeg.left(3), noFrame,
              noFrame + QByteArray("\xFF\xDA\x00\x02\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 17),
              badLength, flat, bmp.left(20)})
            QVERIFY2(!platform::pictureSize(view(data)), data.left(8).toHex().constData());
        // An unknown name gives no size here, whereas asking for the picture itself throws.
        QVERIFY(!platform::builtInPictureSize("missing.jpg"));
        // A frame header after fill bytes and a marker without a length still counts.
        const qsizetype frame = jpeg.indexOf("\xFF\xC0");
        // The marker FF 01 has no length field. A reader that expected one would take the
        // following FF C0 as a length of 65472 and jump past the frame header.
        const QByteArray padded = jpeg.left(frame) + QByteArray("\xFF\xFF\xFF\x01", 4) + jpeg.mid(frame);
        const auto size = platform::pictureSize(view(padded));
        QVERIFY(size);
        QCOMPARE(QSize(size->first, size->second), QSize(275, 259));
    }

    void prefetchedPicturesAreTheDecodedOnes()
    {
        // The first slot has already prefetched, so this also covers a repeated call.
        platform::prefetchBuiltInPictures();
        QCOMPARE(platform::builtInPicture("game_planet.jpg").pixels,
                 platform::decodeJpeg(view(readAsset(QStringLiteral("game_planet.jpg")))).pixels);
        QCOMPARE(sizeOf(platform::builtInPicture("menu_alien.bmp")), QSize(192, 182));
        // Asked again, a missing picture fails again rather than waiting on the first try.
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY_THROWS_EXCEPTION(platform::Error, platform::builtInPicture("missing.jpg"));
    }

    // Our bitmap reader against Qt's, pixel for pixel.
    void bitmapsDecodeAsQtReadsThem()
    {
        for (const char *name : {"menu_alien.bmp", "button_ok.bmp"}) {
            const QByteArray data = readAsset(QLatin1String(name));
            const platform::PixelImage ours = platform::decodeBmp(view(data));
            const QImage theirs = QImage::fromData(data).convertToFormat(QImage::Format_RGB32);
            // Sizes are compared first, since a mismatch returns here and keeps the loops from
            // asking for pixels outside our image. It also catches Qt failing to read the file,
            // which gives a 0 × 0 image.
            QCOMPARE(sizeOf(ours), theirs.size());
            for (int y = 0; y < theirs.height(); ++y) {
                for (int x = 0; x < theirs.width(); ++x)
                    QCOMPARE(ours.pixel(x, y), theirs.pixel(x, y));
            }
        }
    }

    void damagedBitmapRaisesError_data()
    {
        const QByteArray good = readAsset(QStringLiteral("menu_alien.bmp"));
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a bitmap") << QByteArray("\xFF\xD8 this is no picture");
        // 54 bytes are the 14-byte file header and the 40-byte info header, with no pixel data
        // after them.
        QTest::newRow("header only") << good.left(54);
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QByteArray eightBit = good;
        // Byte 28 is the low byte of the bits-per-pixel field, so the header now claims 8 while
        // the rest stays as it was.
        eightBit[28] = 8;
        QTest::newRow("not 24-bit") << eightBit;
    }

    void damagedBitmapRaisesError()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::decodeBmp(view(data)));
    }

    void jpegsAreBaseline()
    {
        for (const char *name :
             {"game_attacker.jpg", "game_defender.jpg", "game_planet.jpg", "menu_frame.jpg", "tutorial_frame.jpg",
              "tutorial_keyboard.jpg", "tutorial_fingers.jpg", "tutorial_hand.jpg"}) {
            const QByteArray data = readAsset(QLatin1String(name));
            QVERIFY2(data.startsWith("\xFF\xD8"), name);
            // The slots that cut or patch a JPEG at its frame header find it by searching for
            // these two bytes.
            QVERIFY2(data.contains("\xFF\xC0"), name); // baseline frame marker
            QVERIFY2(!data.contains("\xFF\xC2"), name);
        }
    }

    void damagedJpegRaisesError_data()
    {
        const QByteArray good = readAsset(QStringLiteral("game_planet.jpg"));
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("BM this is no picture");
        QTest::newRow("header only") << good.left(20);
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QByteArray garbled = good;
        // Overwrites 64 bytes from a third of the way in, leaving the start and the total length
        // intact.
        for (qsizetype i = garbled.size() / 3; i < garbled.size() / 3 + 64; ++i)
            garbled[i] = char(0xFF);
        QTest::newRow("garbled") << garbled;
    }

    void damagedJpegRaisesError()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::decodeJpeg(view(data)));
    }

    void oversizedJpegIsRefusedFromItsHeader_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("side");
        QByteArray baseline = readAsset(QStringLiteral("game_planet.jpg"));
        QTest::newRow("baseline, one past the limit") << baseline << 16385;
        // Opened directly because it lies outside the assets folder; a file that cannot be opened
        // fails here instead of giving an empty row.
        QFile progressive(QStringLiteral(KORVALEN_SOURCE_DIR "/fuzz/regressions/jpeg/progressive-65000x65000.jpg"));
        QVERIFY(progressive.open(QIODevice::ReadOnly));
        QTest::newRow("progressive, tiny file") << progressive.readAll() << 65000;
    }

    // Found by fuzzing: a progressive image is read whole on starting, so a tiny file
    // that claims a huge size kept the decoder busy for seconds before failing.
    void oversizedJpegIsRefusedFromItsHeader()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, side);
        // A marker that is absent gives -1, so the larger index is the one present, baseline or
        // progressive.
        const qsizetype frame = std::max(data.indexOf("\xFF\xC0"), data.indexOf("\xFF\xC2"));
        QVERIFY(frame > 0);
        // Marker (2 bytes), segment length (2) and sample precision (1) come first, which puts the
        // height at +5 and the width at +7. Both are stored high byte first: 16385 is 0x4001,
        // written as 40 01.
        for (const qsizetype at : {frame + 5, frame + 7}) { // height, then width
            data[at] = char(side >> 8);
            data[at + 1] = char(side);
        }
        try {
            platform::decodeJpeg(view(data));
            QFAIL("decoded");
        } catch (const platform::Error &error) {
            // The message is checked as well, because damaged data could raise the same error type
            // later, after the costly decoding this limit is there to avoid.
            QVERIFY2(error.message().find("too large") != std::string::npos, error.what());
        }
    }

    void mutatedJpegsNeverEndTheProcess()
    {
        const QByteArray good = readAsset(QStringLiteral("game_planet.jpg"));
        // The fixed seed gives the same 300 mutations on each run, so a failure can be repeated.
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            QByteArray data = good;
            // One to eight bytes are overwritten. Positions may repeat, and a new byte may equal
            // the old one.
            const int flips = 1 + int(random() % 8);
            for (int f = 0; f < flips; ++f)
                data[qsizetype(random() % data.size())] = char(random());
            // Either outcome passes, a picture with pixels or platform::Error. Another exception
            // type or a crash fails the test.
            try {
                QVERIFY(!platform::decodeJpeg(view(data)).pixels.empty());
            } catch (const platform::Error &) {
            }
        }
    }
};

QTEST_MAIN(TstImageDecoder)
#include "tst_imagedecoder.moc"
