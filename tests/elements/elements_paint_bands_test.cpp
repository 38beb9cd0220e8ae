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

QTEST_APPLESS_MAIN(PaintBandsTest)
#include "elements_paint_bands_test.moc"
