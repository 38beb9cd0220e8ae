#include "screens/elements/window.h"

#include <QScreen>
#include <QtTest>

using namespace elements;

// On a screen smaller than the window, the centred position is raised to 0.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void centredOrClampedToTheCorner_data();
    void centredOrClampedToTheCorner();
};

void SmallScreenTest::centredOrClampedToTheCorner_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("title screen") << QSize(1084, 762) << QPoint(0, 0);
    QTest::newRow("game screen") << QSize(984, 712) << QPoint(0, 0);
    QTest::newRow("fits") << QSize(700, 500) << QPoint(50, 50);
    QTest::newRow("too wide only") << QSize(900, 400) << QPoint(0, 100);
}

void SmallScreenTest::centredOrClampedToTheCorner() {
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));

    const WindowRow row{
        .caption = "Form1", .clientWidth = size.width(), .clientHeight = size.height()};
    Window window(row, {}, {}, {});
    window.showWindow();
    QCOMPARE(window.pos(), position);
    QCOMPARE(window.size(), size);
}

QTEST_MAIN(SmallScreenTest)
#include "elements_small_screen_test.moc"
