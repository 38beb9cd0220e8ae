// What only a screen of device pixel ratio 2 shows: the window keeps its
// logical size, pictures are scaled straight to device pixels and text is
// drawn at the device's resolution. The drawing test runs on this screen too,
// for everything that is the same in logical pixels.

#include "fixtures.h"
#include "screens/elements/window.h"

#include <QTest>
#include <algorithm>

using namespace elements;

namespace {

constexpr int ratio = 2;
constexpr QColor fill{0, 0, 200};

WindowRow windowOf(int width, int height) {
    return {.caption = "Dense", .clientWidth = width, .clientHeight = height, .fill = fill};
}

QRect onDevice(QRect logical) {
    return fixtures::onDevice(logical, ratio);
}

// A chequerboard of one-pixel squares: any scaling that is not nearest-pixel
// at the final size shows up in it.
QImage chequerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(255, 255, 0));
    return image;
}

// The window's device pixels.
QImage grabbedAtDeviceResolution(QWidget& window) {
    QImage shot = fixtures::grabbed(window);
    shot.setDevicePixelRatio(1);
    return shot;
}

QString firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, not %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) & RGB_MASK) != (expected.pixel(x, y) & RGB_MASK))
                return QStringLiteral("first difference at %1,%2").arg(x).arg(y);
    return {};
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void screenIsDense();
    void windowKeepsItsLogicalSize();
    void pictureIsScaledToDevicePixels_data();
    void pictureIsScaledToDevicePixels();
    void movedPictureLandsOnItsLogicalPlace();
    void labelIsDrawnAtDeviceResolution();
};

// Everything below means nothing if the platform did not take the ratio.
void HighDensityTest::screenIsDense() {
    Window window(windowOf(40, 30), {}, {}, {});
    QCOMPARE(window.devicePixelRatio(), ratio);
}

void HighDensityTest::windowKeepsItsLogicalSize() {
    Window window(windowOf(854, 462), {}, {}, {});
    window.showWindow();
    QCOMPARE(window.size(), QSize(854, 462));
    QCOMPARE(window.pos(), centredPosition(QSize(1280, 1024), QSize(854, 462)));
    QCOMPARE(grabbedAtDeviceResolution(window).size(), QSize(854, 462) * ratio);
}

void HighDensityTest::pictureIsScaledToDevicePixels_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("drawn"); // logical, relative to the box, before clipping

    // 4 -> 6 logical would give squares of 1 and 2 pixels, doubled to 2
    // and 4; at device resolution every square is 3 pixels.
    QTest::newRow("stretched 4x4 into 6x6")
        << QSize(4, 4) << QSize(6, 6) << true << false << false << QRect(0, 0, 6, 6);
    QTest::newRow("shrunk, proportional")
        << QSize(30, 20) << QSize(13, 13) << true << true << false << QRect(0, 0, 13, 8);
    QTest::newRow("own size, centred")
        << QSize(5, 3) << QSize(11, 9) << false << false << true << QRect(3, 3, 5, 3);
    QTest::newRow("own size, clipped to the box")
        << QSize(20, 20) << QSize(7, 5) << false << false << false << QRect(0, 0, 20, 20);
}

void HighDensityTest::pictureIsScaledToDevicePixels() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(QRect, drawn);

    const QImage source = chequerboard(picture);
    fixtures::Pictures pictures;
    pictures.add("chequer", fixtures::bitmap24(source));
    const QPoint boxAt(5, 3);
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .left = boxAt.x(),
                                .top = boxAt.y(),
                                .width = box.width(),
                                .height = box.height(),
                                .picture = "chequer",
                                .stretch = stretch,
                                .proportional = proportional,
                                .center = center}};
    Window window(windowOf(box.width() + 10, box.height() + 6), rows, {}, pictures.provider());
    QCOMPARE(window.pictureBox("Image1").rect(), QRect(boxAt, box));

    const QImage shot = grabbedAtDeviceResolution(window);
    const QRect visible = onDevice(drawn.translated(boxAt).intersected(QRect(boxAt, box)));
    const QImage expectedWhole =
        source.scaled(drawn.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage expected =
        expectedWhole.copy(visible.translated(-onDevice(drawn.translated(boxAt)).topLeft()));
    const QString difference = firstDifference(shot.copy(visible), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Nothing of the picture outside its box.
    QRect inked;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & RGB_MASK) != (fill.rgb() & RGB_MASK))
                inked |= QRect(x, y, 1, 1);
    QCOMPARE(inked, visible);
}

void HighDensityTest::movedPictureLandsOnItsLogicalPlace() {
    fixtures::Pictures pictures;
    pictures.add("red", fixtures::bitmap24(fixtures::filled(QSize(3, 3), Qt::red)));
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .left = 1,
                                .top = 1,
                                .width = 9,
                                .height = 7,
                                .picture = "red",
                                .stretch = true}};
    Window window(windowOf(60, 40), rows, {}, pictures.provider());
    window.pictureBox("Image1").setPosition(37, 21);

    const QImage shot = grabbedAtDeviceResolution(window);
    QCOMPARE(fixtures::boundsOf(shot, qRgb(255, 0, 0), shot.rect()), onDevice(QRect(37, 21, 9, 7)));
}

// That the ink stays inside the label's box the drawing test checks.
void HighDensityTest::labelIsDrawnAtDeviceResolution() {
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label1",
                                .left = 12,
                                .top = 7,
                                .text = "Punkte: 120",
                                .font = {"Arial", 24, Weight::Bold, colours::yellow}}};
    Window window(windowOf(300, 60), rows, {}, {});

    const QImage shot = grabbedAtDeviceResolution(window);
    const QRect inked = fixtures::boundsOf(shot, colours::yellow.rgb(), shot.rect());
    QVERIFY(!inked.isEmpty());
    // The text is finer than a doubled drawing: some ink edge falls on an odd
    // device pixel.
    QVERIFY(inked.left() % 2 || inked.top() % 2 || (inked.right() + 1) % 2 ||
            (inked.bottom() + 1) % 2);
}

QTEST_MAIN(HighDensityTest)
#include "elements_high_density_test.moc"
