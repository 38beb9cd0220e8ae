// Joining the bands a repaint region is cut into: every pixel of the region
// is painted once, and a box cut into bands by its neighbours is one
// rectangle again.

#include "screens/elements/paint_bands.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(QList<QRect>)

class PaintBandsTest : public QObject {
    Q_OBJECT

private slots:
    void joinsBands_data();
    void joinsBands();
};

void PaintBandsTest::joinsBands_data() {
    QTest::addColumn<QList<QRect>>("boxes");
    QTest::addColumn<QList<QRect>>("joined");
    QTest::newRow("one box") << QList<QRect>{{5, 5, 10, 20}} << QList<QRect>{{5, 5, 10, 20}};
    // The short box beside the tall one cuts it into three bands.
    QTest::newRow("tall box beside a short one") << QList<QRect>{{0, 0, 10, 30}, {20, 10, 10, 10}}
                                                 << QList<QRect>{{0, 0, 10, 30}, {20, 10, 10, 10}};
    // Boxes of different widths one above the other stay apart.
    QTest::newRow("different spans stay apart") << QList<QRect>{{0, 0, 10, 10}, {0, 10, 20, 10}}
                                                << QList<QRect>{{0, 0, 10, 10}, {0, 10, 20, 10}};
    // The same span with a gap between stays apart too.
    QTest::newRow("a gap between") << QList<QRect>{{0, 0, 10, 10}, {0, 11, 10, 10}}
                                   << QList<QRect>{{0, 0, 10, 10}, {0, 11, 10, 10}};
    QTest::newRow("empty") << QList<QRect>{} << QList<QRect>{};
}

void PaintBandsTest::joinsBands() {
    QFETCH(QList<QRect>, boxes);
    QFETCH(QList<QRect>, joined);
    QRegion region;
    for (const QRect& box : boxes)
        region += box;
    const std::vector<QRect> bands = elements::joinedBands(region);
    QList<QRect> actual(bands.begin(), bands.end());
    const auto byPosition = [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    };
    std::sort(actual.begin(), actual.end(), byPosition);
    std::sort(joined.begin(), joined.end(), byPosition);
    QCOMPARE(actual, joined);
}

QTEST_APPLESS_MAIN(PaintBandsTest)
#include "elements_paint_bands_test.moc"
