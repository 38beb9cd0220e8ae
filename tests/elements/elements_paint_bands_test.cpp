// Joining the bands a repaint region is cut into: every pixel of the region
// is painted once, and a box cut into bands by its neighbours is one
// rectangle again.

#include "screens/elements/paint_bands.h"

#include <QTest>

#include <algorithm>

class PaintBandsTest : public QObject {
    Q_OBJECT

private slots:
    void joinsBands();
    void unitesTwoRectanglesOnlyIntoOne_data();
    void unitesTwoRectanglesOnlyIntoOne();
};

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

QTEST_APPLESS_MAIN(PaintBandsTest)
#include "elements_paint_bands_test.moc"
