// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls' looks every backend draws: the descriptions, checked without a backend by
// laying their filled rectangles on a grid of letters.

#include "platform/core/looks.h"

#include <QtTest>

#include <map>
#include <tuple>

using platform::Colour;
using platform::Look;
using platform::Point;
using platform::Rect;
using namespace platform::looks;

Q_DECLARE_METATYPE(platform::Rect)
Q_DECLARE_METATYPE(platform::Point)

namespace {

const Colour yellow{0xFF, 0xFF, 0x00};
const Colour black{0x00, 0x00, 0x00};
const Look menuLook{{"Times New Roman", 13, false}, yellow, black};

// One letter per colour: s shadow, h highlight, d dark shadow, l light, x the text colour,
// '.' the background, '?' anything else.
char letterOf(Colour colour)
{
    static const std::map<std::tuple<int, int, int>, char> letters{
        {{0x80, 0x80, 0x80}, 's'}, {{0xFF, 0xFF, 0xFF}, 'h'}, {{0x40, 0x40, 0x40}, 'd'},
        {{0xD4, 0xD0, 0xC8}, 'l'}, {{0xFF, 0xFF, 0x00}, 'x'}, {{0x00, 0x00, 0x00}, '.'}};
    const auto at = letters.find({colour.r, colour.g, colour.b});
    return at == letters.end() ? '?' : at->second;
}

// The drawing's fills laid on a grid of width × height letters, ' ' where nothing fell; a
// fill reaching outside the grid fails the test.
QStringList grid(const Drawing &drawing, int width, int height)
{
    QStringList rows(height, QString(width, u' '));
    for (const Step &step : drawing) {
        if (step.kind != Step::Kind::Fill)
            continue;
        if (step.area.left < 0 || step.area.top < 0 || step.area.right() > width || step.area.bottom() > height) {
            qWarning() << "fill outside" << step.area.left << step.area.top << step.area.width << step.area.height;
            return {};
        }
        for (int y = step.area.top; y < step.area.bottom(); ++y)
            for (int x = step.area.left; x < step.area.right(); ++x)
                rows[y][x] = QLatin1Char(letterOf(step.colour));
    }
    return rows;
}

QStringList cut(const QStringList &rows, int left, int top, int width, int height)
{
    QStringList part;
    for (int y = top; y < top + height; ++y)
        part << rows[y].mid(left, width);
    return part;
}

// Every character 7 pixels wide, 13 high.
Size fixedWidth(const std::string &text) { return {7 * int(QString::fromStdString(text).size()), 13}; }

std::vector<Step> texts(const Drawing &drawing)
{
    std::vector<Step> found;
    for (const Step &step : drawing)
        if (step.kind == Step::Kind::Text)
            found.push_back(step);
    return found;
}

} // namespace

class TstLooks : public QObject {
    Q_OBJECT

private slots:
    // The classic 13-pixel box: a sunken 2-pixel edge, the field inside, the 7×7 tick.
    void checkBoxIsTheClassicBoxWithATick()
    {
        const ChoiceState checked{true, false, false, true};
        const QStringList box
            = cut(grid(checkBox({145, 17}, menuLook, "Музыка", checked, fixedWidth), 145, 17), 0, 2, 13, 13);
        const QStringList expected{
            "ssssssssssssh", //
            "sddddddddddlh", //
            "sd.........lh", //
            "sd.......x.lh", //
            "sd......xx.lh", //
            "sd.x...xxx.lh", //
            "sd.xx.xxx..lh", //
            "sd.xxxxx...lh", //
            "sd..xxx....lh", //
            "sd...x.....lh", //
            "sd.........lh", //
            "slllllllllllh", //
            "hhhhhhhhhhhhh", //
        };
        QCOMPARE(box, expected);
    }

    void checkBoxStates()
    {
        const auto field = [](ChoiceState state) {
            return grid(checkBox({145, 17}, menuLook, "", state, fixedWidth), 145, 17);
        };
        // Unchecked: no mark; pressed: the field is a blend, not the background; disabled:
        // the mark in grey.
        QVERIFY(!cut(field({false, false, false, true}), 0, 2, 13, 13).join("").contains('x'));
        QCOMPARE(field({false, true, false, true})[8][5], u'?');
        QCOMPARE(field({true, false, false, false})[9][5], u's');
        QVERIFY(!cut(field({true, false, false, false}), 0, 2, 13, 13).join("").contains('x'));
    }

    // The classic round button: a 12×12 ring, grey and dark grey on the upper left, white
    // and light grey on the lower right, the 4×4 dot in the text colour.
    void radioButtonIsTheClassicRoundButton()
    {
        const ChoiceState checked{true, false, false, true};
        const QStringList button
            = cut(grid(radioButton({57, 17}, menuLook, "Легко", checked, fixedWidth), 57, 17), 0, 2, 12, 12);
        const QStringList expected{
            "....ssss....", //
            "..ssddddss..", //
            ".sdd....dlh.", //
            ".sd......lh.", //
            "sd...xx...lh", //
            "sd..xxxx..lh", //
            "sd..xxxx..lh", //
            "sd...xx...lh", //
            ".sd......lh.", //
            ".sll....llh.", //
            "..hhllllhh..", //
            "....hhhh....", //
        };
        QCOMPARE(button, expected);
    }

    // The caption sits 4 pixels right of the box, centred in height; the dotted focus frame
    // goes round it only while focused and never leaves the control.
    void captionAndFocusFrame()
    {
        for (const bool round : {false, true}) {
            for (const bool focused : {false, true}) {
                const ChoiceState state{false, false, focused, true};
                const Drawing drawing = round ? radioButton({57, 17}, menuLook, "Легко", state, fixedWidth)
                                              : checkBox({57, 17}, menuLook, "Легко", state, fixedWidth);
                const std::vector<Step> caption = texts(drawing);
                QCOMPARE(caption.size(), size_t(1));
                QCOMPARE(caption[0].area, (Rect{17, 2, 40, 13}));
                QCOMPARE(caption[0].colour, yellow);
                const QStringList rows = grid(drawing, 57, 17);
                QVERIFY(!rows.isEmpty());
                const QString frameRow = rows[1].mid(16);
                QCOMPARE(frameRow.contains('x'), focused);
                if (focused) // every other pixel, from the frame's corner
                    QCOMPARE(frameRow.left(6), QStringLiteral("x.x.x."));
            }
        }
    }

    // The etched frame runs at the caption's half height, white one pixel right and below the
    // grey; the caption breaks it 8 pixels from the left.
    void groupBoxFrameAndCaption()
    {
        const Drawing drawing = groupBox({129, 65}, menuLook, " Ваш уровень ", fixedWidth);
        const QStringList rows = grid(drawing, 129, 65);
        QCOMPARE(rows[6].left(10), QStringLiteral("ssssssss.."));
        QCOMPARE(rows[6].right(3), QStringLiteral("ss."));
        QCOMPARE(rows[7].left(3), QStringLiteral("shh"));
        QCOMPARE(rows[63].left(3), QStringLiteral("sss"));
        QCOMPARE(rows[64].left(3), QStringLiteral(".hh"));
        QCOMPARE(rows[5].left(3), QStringLiteral("..."));
        const std::vector<Step> caption = texts(drawing);
        QCOMPARE(caption.size(), size_t(1));
        QCOMPARE(caption[0].area, (Rect{8, 0, 7 * 13, 13}));

        // No caption: the frame stays where a caption would put it, unbroken.
        const Drawing empty = groupBox({129, 65}, menuLook, "", fixedWidth);
        QVERIFY(texts(empty).empty());
        QCOMPARE(grid(empty, 129, 65)[6].left(128), QString(128, u's'));
    }

    void sunkenEdge()
    {
        const QStringList expected{
            "sssssh", //
            "sdddlh", //
            "sd  lh", //
            "sllllh", //
            "hhhhhh", //
        };
        QCOMPARE(grid(platform::looks::sunkenEdge({6, 5}), 6, 5), expected);
    }

    void spinFieldParts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Rect>("editor");
        QTest::addColumn<Rect>("up");
        QTest::addColumn<Rect>("down");
        QTest::newRow("the menu's field")
            << 41 << 22 << Rect{1, 1, 25, 20} << Rect{27, 1, 13, 9} << Rect{27, 11, 13, 10};
        QTest::newRow("odd inner height")
            << 41 << 21 << Rect{1, 1, 25, 19} << Rect{27, 1, 13, 9} << Rect{27, 11, 13, 9};
        QTest::newRow("narrower than the arrows")
            << 10 << 22 << Rect{1, 1, 0, 20} << Rect{1, 1, 8, 9} << Rect{1, 11, 8, 10};
        QTest::newRow("no room") << 1 << 1 << Rect{1, 1, 0, 0} << Rect{1, 1, 0, 0} << Rect{1, 2, 0, 0};
    }

    void spinFieldParts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Rect, editor);
        QFETCH(Rect, up);
        QFETCH(Rect, down);
        const SpinParts parts = spinParts({width, height});
        QCOMPARE(parts.editor, editor);
        QCOMPARE(parts.up, up);
        QCOMPARE(parts.down, down);
    }

    // Lines around the parts, solid triangles pointing up and down, the pressed arrow's face darker.
    void spinFieldArrows()
    {
        const Colour white{0xFF, 0xFF, 0xFF};
        const Look look{{}, black, white};
        const QStringList rows = grid(spinField({41, 22}, look, -1), 41, 22);
        QCOMPARE(cut(rows, 30, 3, 7, 4), (QStringList{"???.???", "??...??", "?.....?", "......."}));
        QCOMPARE(cut(rows, 30, 14, 7, 4), (QStringList{".......", "?.....?", "??...??", "???.???"}));
        QCOMPARE(rows[0], QString(41, u'?'));
        QCOMPARE(rows[10].mid(27), QString(14, u'?'));
        QCOMPARE(rows[5].mid(1, 25), QString(25, u'h'));
        // The colour last painted at a pixel.
        const auto at = [&](int downArrow, int x, int y) {
            const Drawing drawing = spinField({41, 22}, look, downArrow);
            for (auto it = drawing.rbegin(); it != drawing.rend(); ++it)
                if (it->area.contains({x, y}))
                    return it->colour;
            return Colour{};
        };
        QCOMPARE(at(0, 28, 18), at(+1, 28, 18));
        QVERIFY(at(0, 28, 18) != at(-1, 28, 18));
        QVERIFY(at(0, 28, 2) != at(+1, 28, 2));
    }

    void pictureButtonFrame()
    {
        QVERIFY(platform::looks::pictureButtonFrame({196, 24}, false, false).empty());
        QVERIFY(platform::looks::pictureButtonFrame({196, 24}, false, true).empty());
        const QStringList raised = grid(platform::looks::pictureButtonFrame({4, 3}, true, false), 4, 3);
        QCOMPARE(raised, (QStringList{"hhhs", "h  s", "ssss"}));
        const QStringList sunken = grid(platform::looks::pictureButtonFrame({4, 3}, true, true), 4, 3);
        QCOMPARE(sunken, (QStringList{"sssh", "s  h", "hhhh"}));
        QCOMPARE(pictureButtonFace({196, 24}, {190, 20}, true, false), (Point{3, 2}));
        QCOMPARE(pictureButtonFace({196, 24}, {190, 20}, true, true), (Point{4, 3}));
        QCOMPARE(pictureButtonFace({196, 24}, {190, 20}, false, true), (Point{3, 2}));
    }

    // 18 on, 6 off, counted in pixels stepped along the longer axis; the last piece cut short.
    void dashPattern_data()
    {
        QTest::addColumn<Point>("from");
        QTest::addColumn<Point>("to");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("horizontal") << Point{0, 0} << Point{50, 0} << "+0-18 -18-24 +24-42 -42-48 +48-50";
        QTest::newRow("steep, by its height") << Point{10, 10} << Point{40, 50} << "+0-18 -18-24 +24-40";
        QTest::newRow("leftwards, by its width") << Point{100, 5} << Point{80, 0} << "+0-18 -18-20";
        QTest::newRow("ends in a gap") << Point{0, 0} << Point{0, 20} << "+0-18 -18-20";
        QTest::newRow("exactly one dash") << Point{0, 0} << Point{18, 3} << "+0-18";
        QTest::newRow("a point") << Point{7, 7} << Point{7, 7} << "";
    }

    void dashPattern()
    {
        QFETCH(Point, from);
        QFETCH(Point, to);
        QFETCH(QString, pieces);
        QStringList found;
        for (const DashPiece &piece : dashPieces(from, to))
            found << QStringLiteral("%1%2-%3").arg(QChar(piece.on ? u'+' : u'-')).arg(piece.from).arg(piece.to);
        QCOMPARE(found.join(' '), pieces);
    }

    void pointsAlongALine()
    {
        QCOMPARE(pointAlong({10, 10}, {40, 50}, 0), (Point{10, 10}));
        QCOMPARE(pointAlong({10, 10}, {40, 50}, 40), (Point{40, 50}));
        QCOMPARE(pointAlong({10, 10}, {40, 50}, 18), (Point{24, 28})); // 13.5 rounds away from zero
        QCOMPARE(pointAlong({100, 5}, {80, 0}, 18), (Point{82, 0})); // -4.5 too
        QCOMPARE(pointAlong({7, 7}, {7, 7}, 0), (Point{7, 7}));
    }

    // A move repaints the old and the new place, a show or hide the one place, and a hidden
    // control nothing until it shows.
    void graphicRepaints()
    {
        const Rect first{10, 10, 20, 20}, second{50, 10, 20, 20};
        GraphicArea area(first);
        QCOMPARE(area.moveTo(first), std::vector<Rect>{});
        QCOMPARE(area.moveTo(second), (std::vector<Rect>{first, second}));
        QCOMPARE(area.changed(), std::vector<Rect>{second});
        QCOMPARE(area.setVisible(false), std::vector<Rect>{second});
        QCOMPARE(area.setVisible(false), std::vector<Rect>{});
        QCOMPARE(area.moveTo(first), std::vector<Rect>{});
        QCOMPARE(area.changed(), std::vector<Rect>{});
        QCOMPARE(area.bounds(), first);
        QCOMPARE(area.setVisible(true), std::vector<Rect>{first});
    }
};

QTEST_APPLESS_MAIN(TstLooks)
#include "tst_looks.moc"
