#include "screens/elements/window.h"

#include <QScreen>
#include <QTest>

using namespace elements;

// On a screen smaller than the window, the window is drawn smaller, as a
// whole, so that it fits, and centred at that size.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void scaledToFitAndCentred_data();
    void scaledToFitAndCentred();
};

// Worked out by hand on the 800 x 600 screen: the factor is the smaller of
// 800 / width and 600 / height, the drawn size is rounded down.
void SmallScreenTest::scaledToFitAndCentred_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("scale");

    // 800 / 1084 = 0.7380 against 600 / 762 = 0.7874: 800 x 562
    QTest::newRow("title screen") << QSize(1084, 762) << QRect(0, 19, 800, 562) << 800 / 1084.0;
    // 800 / 984 = 0.8130 against 600 / 712 = 0.8427: 800 x 578
    QTest::newRow("game screen") << QSize(984, 712) << QRect(0, 11, 800, 578) << 800 / 984.0;
    QTest::newRow("fits") << QSize(700, 500) << QRect(50, 50, 700, 500) << 1.0;
    QTest::newRow("exactly the screen") << QSize(800, 600) << QRect(0, 0, 800, 600) << 1.0;
    // 800 / 900 = 0.8889: 800 x 355
    QTest::newRow("too wide only") << QSize(900, 400) << QRect(0, 122, 800, 355) << 800 / 900.0;
    // 600 / 1200 = 0.5: 200 x 600
    QTest::newRow("too high only") << QSize(400, 1200) << QRect(300, 0, 200, 600) << 0.5;
}

void SmallScreenTest::scaledToFitAndCentred() {
    QFETCH(QSize, size);
    QFETCH(QRect, geometry);
    QFETCH(qreal, scale);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));

    const WindowRow row{
        .caption = "Form1", .clientWidth = size.width(), .clientHeight = size.height()};
    Window window(row, {}, {}, {});
    window.showWindow();
    QCOMPARE(window.geometry(), geometry);
    // What its pictures are prepared for: the screen's density times the scale.
    QCOMPARE(window.drawingRatio(), scale * window.devicePixelRatioF());
    QCOMPARE(window.logicalSize(), size);
}

QTEST_MAIN(SmallScreenTest)
#include "elements_small_screen_test.moc"
