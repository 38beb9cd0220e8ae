// Joining the bands a repaint region is cut into: every pixel of the region
// is painted once, and a box cut into bands by its neighbours is one
// rectangle again. And the region of many rectangles made in one pass: the
// region Qt makes of them, rectangle for rectangle.

#include "screens/elements/paint_bands.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

class PaintBandsTest : public QObject {
    Q_OBJECT

private slots:
    void joinsBands();
    void unitesTwoRectanglesOnlyIntoOne_data();
    void unitesTwoRectanglesOnlyIntoOne();
    void unionIsQtsRegion_data();
    void unionIsQtsRegion();
    void unionOfScatteredGoodsIsQtsRegion();
};

namespace {

// The region as Qt makes it when each rectangle is added on its own.
QRegion addedOneByOne(const std::vector<QRect>& rectangles) {
    QRegion region;
    for (const QRect& rectangle : rectangles)
        region += rectangle;
    return region;
}

} // namespace

void PaintBandsTest::joinsBands() {
    const struct {
        const char* what;
        QList<QRect> boxes;
        QList<QRect> joined;
    } cases[] = {
        {"one box", {{5, 5, 10, 20}}, {{5, 5, 10, 20}}},
        // The short box beside the tall one cuts it into three bands.
        {"tall box beside a short one",
         {{0, 0, 10, 30}, {20, 10, 10, 10}},
         {{0, 0, 10, 30}, {20, 10, 10, 10}}},
        // Boxes of different widths one above the other stay apart.
        {"different spans", {{0, 0, 10, 10}, {0, 10, 20, 10}}, {{0, 0, 10, 10}, {0, 10, 20, 10}}},
        // The same span with a gap between stays apart too.
        {"a gap between", {{0, 0, 10, 10}, {0, 11, 10, 10}}, {{0, 0, 10, 10}, {0, 11, 10, 10}}},
        {"empty", {}, {}},
    };
    const auto byPosition = [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    };
    for (const auto& [what, boxes, joined] : cases) {
        QRegion region;
        for (const QRect& box : boxes)
            region += box;
        const std::vector<QRect> bands = elements::joinedBands(region);
        QList<QRect> actual(bands.begin(), bands.end());
        QList<QRect> expected = joined;
        std::sort(actual.begin(), actual.end(), byPosition);
        std::sort(expected.begin(), expected.end(), byPosition);
        QVERIFY2(actual == expected, what);
    }
}

void PaintBandsTest::unitesTwoRectanglesOnlyIntoOne_data() {
    QTest::addColumn<QRect>("a");
    QTest::addColumn<QRect>("b");
    QTest::addColumn<QRect>("united"); // empty: no single rectangle

    // A good falling by 16 pixels, 89 x 97: old and new place overlap.
    QTest::newRow("fell by less than its height")
        << QRect(264, 240, 89, 97) << QRect(264, 256, 89, 97) << QRect(264, 240, 89, 113);
    QTest::newRow("rose by less than its height")
        << QRect(264, 256, 89, 97) << QRect(264, 240, 89, 97) << QRect(264, 240, 89, 113);
    QTest::newRow("fell by its height exactly: the two touch")
        << QRect(0, 0, 10, 10) << QRect(0, 10, 10, 10) << QRect(0, 0, 10, 20);
    QTest::newRow("fell further: a gap between")
        << QRect(0, 0, 10, 10) << QRect(0, 11, 10, 10) << QRect();
    // The basket steps by 20 along the bottom, 105 pixels wide.
    QTest::newRow("stepped sideways by less than its width")
        << QRect(720, 656, 105, 81) << QRect(700, 656, 105, 81) << QRect(700, 656, 125, 81);
    QTest::newRow("moved along both axes")
        << QRect(100, 50, 73, 49) << QRect(120, 82, 73, 49) << QRect();
    QTest::newRow("respawned above, another column")
        << QRect(232, 650, 73, 49) << QRect(469, 245, 73, 49) << QRect();
    QTest::newRow("same rows, different columns, apart")
        << QRect(0, 0, 10, 10) << QRect(20, 0, 10, 10) << QRect();
    QTest::newRow("same left edge, different widths")
        << QRect(0, 0, 10, 10) << QRect(0, 5, 20, 10) << QRect();
    QTest::newRow("unchanged") << QRect(5, 5, 8, 8) << QRect(5, 5, 8, 8) << QRect(5, 5, 8, 8);
    QTest::newRow("one holds the other")
        << QRect(0, 0, 30, 30) << QRect(10, 10, 5, 5) << QRect(0, 0, 30, 30);
    QTest::newRow("the other holds the one")
        << QRect(10, 10, 5, 5) << QRect(0, 0, 30, 30) << QRect(0, 0, 30, 30);
    QTest::newRow("one empty") << QRect() << QRect(3, 4, 5, 6) << QRect(3, 4, 5, 6);
}

// Wherever it answers a rectangle, that rectangle is exactly the two areas
// together, pixel for pixel; where it answers none, they make no rectangle.
void PaintBandsTest::unitesTwoRectanglesOnlyIntoOne() {
    QFETCH(QRect, a);
    QFETCH(QRect, b);
    QFETCH(QRect, united);

    const QRect answer = elements::unitedRectangle(a, b);
    QCOMPARE(answer, united);
    if (!answer.isEmpty())
        QCOMPARE(QRegion(answer), QRegion(a).united(b));
}

void PaintBandsTest::unionIsQtsRegion_data() {
    QTest::addColumn<std::vector<QRect>>("rectangles");
    QTest::addColumn<int>("rectangleCount"); // of the union, by hand

    QTest::newRow("none") << std::vector<QRect>{} << 0;
    QTest::newRow("only empty ones") << std::vector<QRect>{QRect(), QRect(5, 5, 0, 9)} << 0;
    QTest::newRow("one") << std::vector<QRect>{{5, 5, 10, 20}} << 1;
    QTest::newRow("the same twice") << std::vector<QRect>{{5, 5, 10, 20}, {5, 5, 10, 20}} << 1;
    QTest::newRow("one inside the other")
        << std::vector<QRect>{{0, 0, 30, 30}, {10, 10, 5, 5}} << 1;
    // Side by side, touching: one wider rectangle.
    QTest::newRow("touching side by side")
        << std::vector<QRect>{{0, 0, 10, 10}, {10, 0, 5, 10}} << 1;
    // One above the other, the same span, touching: one taller rectangle.
    QTest::newRow("touching one above the other")
        << std::vector<QRect>{{0, 0, 10, 10}, {0, 10, 10, 5}} << 1;
    QTest::newRow("a gap between") << std::vector<QRect>{{0, 0, 10, 10}, {0, 11, 10, 10}} << 2;
    // The short box beside the tall one cuts it into three bands: above, beside and below.
    QTest::newRow("tall box beside a short one")
        << std::vector<QRect>{{0, 0, 10, 30}, {20, 10, 10, 10}} << 4;
    // Overlapping corners: the top band, the shared band, the bottom band.
    QTest::newRow("overlapping corners") << std::vector<QRect>{{0, 0, 10, 10}, {5, 5, 10, 10}} << 3;
    // An empty rectangle among others adds nothing.
    QTest::newRow("an empty one among others")
        << std::vector<QRect>{{0, 0, 10, 10}, QRect(3, 40, 0, 5), {0, 10, 10, 10}} << 1;
    // Two boxes the same, one row apart, and a third bridging them on the left: the bands
    // above and below the bridge are alike but not touching, and stay apart.
    QTest::newRow("alike bands apart")
        << std::vector<QRect>{{0, 0, 10, 10}, {0, 20, 10, 10}, {0, 10, 5, 10}} << 3;
}

void PaintBandsTest::unionIsQtsRegion() {
    QFETCH(std::vector<QRect>, rectangles);
    QFETCH(int, rectangleCount);

    const QRegion union_ = elements::unionOf(rectangles);
    QCOMPARE(union_.rectCount(), rectangleCount);
    QCOMPARE(union_, addedOneByOne(rectangles));
    QCOMPARE(union_.boundingRect(), addedOneByOne(rectangles).boundingRect());
}

// Goods of the game's sizes at random places over its kitchen, each with the
// place it fell from, as one tick repaints them: the same region as Qt's.
void PaintBandsTest::unionOfScatteredGoodsIsQtsRegion() {
    QRandomGenerator random(20261217);
    for (int set = 0; set < 500; ++set) {
        std::vector<QRect> rectangles;
        const int goods = random.bounded(1, 40);
        for (int good = 0; good < goods; ++good) {
            const QRect place(random.bounded(-40, 1000), random.bounded(-100, 745),
                              random.bounded(0, 110), random.bounded(0, 110));
            rectangles.push_back(place.united(place.translated(0, random.bounded(0, 40))));
        }
        const QRegion expected = addedOneByOne(rectangles);
        const QRegion union_ = elements::unionOf(rectangles);
        QVERIFY2(union_ == expected,
                 qPrintable(QString("set %1 of %2 rectangles").arg(set).arg(goods)));
        QVERIFY2((union_ ^ expected).isEmpty(), qPrintable(QString("set %1").arg(set)));
    }
}

QTEST_APPLESS_MAIN(PaintBandsTest)
#include "elements_paint_bands_test.moc"
