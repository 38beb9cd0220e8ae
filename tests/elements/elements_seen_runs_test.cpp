// A keyed picture copied onto a window's pixels run by run must leave exactly
// what Qt's own blend of it leaves, whatever part of it a repaint asks for;
// where the painter or the picture is not one the copy can serve, Qt draws.

#include "fixtures.h"
#include "screens/elements/picture_box.h"
#include "screens/elements/seen_runs.h"

#include <QPainter>
#include <QTest>

using namespace elements;

namespace {

constexpr QRgb key = 0xffffffff; // the bitmaps' white, see-through once keyed
constexpr QSize pictureSize{12, 8};

// Which pixels of the picture are the key: runs that touch the left and the
// right edge, single pixels, a row wholly see-through and one wholly opaque.
bool isKey(int x, int y) {
    switch (y) {
    case 0:
        return x >= 4; // one run from the left edge
    case 1:
        return x < 7; // one run to the right edge
    case 2:
        return x % 2 == 0; // single pixels
    case 3:
        return true; // nothing shows
    case 4:
        return false; // all shows
    case 5:
        return x == 0 || x == 5 || x == 6 || x == 11;
    default:
        return x < 2 || x > 9 || x == 3;
    }
}

// A colour of its own for every pixel that shows, so that a pixel copied
// from the wrong place is seen.
QRgb bodyColour(int x, int y) {
    return qRgb(20 + 19 * x, 30 + 25 * y, 200 - 7 * x - 11 * y);
}

// The bitmap as a file holds it.
QImage bitmapPixels() {
    QImage image(pictureSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, isKey(x, y) ? key : bodyColour(x, y));
    image.setPixel(0, image.height() - 1, key); // the key is the bottom-left pixel's colour
    return image;
}

// The picture keyed by hand: the key gone, the rest opaque.
QImage keyedPicture() {
    QImage image(pictureSize, QImage::Format_ARGB32_Premultiplied);
    const QImage bitmap = bitmapPixels();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, bitmap.pixel(x, y) == key ? 0 : bitmap.pixel(x, y));
    return image;
}

// What the picture is drawn over: no two neighbours alike.
QImage background(QImage::Format format) {
    QImage image(30, 20, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(7 * x, 250 - 9 * y, (x * y) % 256));
    return image;
}

enum class PainterState { Plain, Clipped, HalfOpaque, Moved, Scaled, SourceComposition, Shared };

void apply(PainterState state, QPainter& painter, QImage& target, QImage& sharer) {
    switch (state) {
    case PainterState::Plain:
        break;
    case PainterState::Clipped:
        painter.setClipRect(QRect(0, 0, 30, 7));
        break;
    case PainterState::HalfOpaque:
        painter.setOpacity(0.5);
        break;
    case PainterState::Moved:
        painter.translate(3, 2);
        break;
    case PainterState::Scaled:
        painter.scale(2, 2);
        break;
    case PainterState::SourceComposition:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case PainterState::Shared:
        sharer = target; // a copy taken while the painter draws
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(PainterState)

class SeenRunsTest : public QObject {
    Q_OBJECT

private slots:
    void runsLeaveWhatQtsBlendLeaves_data();
    void runsLeaveWhatQtsBlendLeaves();
    void partlySeeThroughPicturesAreLeftToTheBlend_data();
    void partlySeeThroughPicturesAreLeftToTheBlend();
    void boxDrawsWhatQtDrawsUnderAnyPainter_data();
    void boxDrawsWhatQtDrawsUnderAnyPainter();
};

void SeenRunsTest::runsLeaveWhatQtsBlendLeaves_data() {
    QTest::addColumn<QRect>("part"); // of the picture
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QImage::Format>("format");

    const struct {
        const char* name;
        QRect part;
    } parts[] = {
        {"whole", QRect(QPoint(0, 0), pictureSize)},
        {"cut on the left, through runs", QRect(3, 0, 9, 8)},
        {"cut on the right, through runs", QRect(0, 0, 7, 8)},
        {"one column", QRect(5, 0, 1, 8)},
        {"the rows in the middle", QRect(2, 1, 8, 5)},
        {"one row", QRect(0, 6, 12, 1)},
        {"only see-through pixels", QRect(4, 3, 6, 1)},
    };
    for (const auto& part : parts) {
        QTest::addRow("%s, on RGB32", part.name)
            << part.part << QPoint(9, 6) << QImage::Format_RGB32;
        QTest::addRow("%s, on premultiplied ARGB", part.name)
            << part.part << QPoint(17, 11) << QImage::Format_ARGB32_Premultiplied;
    }
}

void SeenRunsTest::runsLeaveWhatQtsBlendLeaves() {
    QFETCH(QRect, part);
    QFETCH(QPoint, at);
    QFETCH(QImage::Format, format);

    const QImage picture = keyedPicture();
    const SeenRuns runs(picture);
    QVERIFY(runs.exact());
    QImage copied = background(format);
    runs.copy(picture, part, copied, at);
    QImage blended = background(format);
    QPainter(&blended).drawImage(at, picture, part);
    QCOMPARE(copied, blended);
}

void SeenRunsTest::partlySeeThroughPicturesAreLeftToTheBlend_data() {
    QTest::addColumn<QImage>("picture");

    const auto withPixel = [](QPoint at, QRgb pixel) {
        QImage image = keyedPicture();
        image.setPixel(at, pixel);
        return image;
    };
    const QRgb halfRed = qPremultiply(qRgba(255, 0, 0, 128));
    QTest::newRow("inside a run") << withPixel({1, 4}, halfRed);
    QTest::newRow("after a run") << withPixel({4, 0}, halfRed);
    QTest::newRow("among see-through pixels") << withPixel({5, 3}, halfRed);
    QTest::newRow("the last of a row") << withPixel({11, 4}, qPremultiply(qRgba(0, 9, 0, 254)));
    QTest::newRow("not premultiplied") << keyedPicture().convertToFormat(QImage::Format_ARGB32);
}

void SeenRunsTest::partlySeeThroughPicturesAreLeftToTheBlend() {
    QFETCH(QImage, picture);

    QVERIFY(!SeenRuns(picture).exact());
}

void SeenRunsTest::boxDrawsWhatQtDrawsUnderAnyPainter_data() {
    QTest::addColumn<PainterState>("state");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("copies"); // the runs are copied straight onto the pixels

    QTest::newRow("plain, RGB32") << PainterState::Plain << QImage::Format_RGB32 << true;
    QTest::newRow("plain, premultiplied ARGB")
        << PainterState::Plain << QImage::Format_ARGB32_Premultiplied << true;
    QTest::newRow("plain, 16-bit pixels") << PainterState::Plain << QImage::Format_RGB16 << false;
    QTest::newRow("clipped") << PainterState::Clipped << QImage::Format_RGB32 << false;
    QTest::newRow("half opaque") << PainterState::HalfOpaque << QImage::Format_RGB32 << false;
    QTest::newRow("moved") << PainterState::Moved << QImage::Format_RGB32 << false;
    QTest::newRow("scaled") << PainterState::Scaled << QImage::Format_RGB32 << false;
    QTest::newRow("source composition")
        << PainterState::SourceComposition << QImage::Format_ARGB32_Premultiplied << false;
    QTest::newRow("a copy taken while painting")
        << PainterState::Shared << QImage::Format_RGB32 << true;
}

// A box repainted in a band that cuts its picture, as a tick's repaint does.
void SeenRunsTest::boxDrawsWhatQtDrawsUnderAnyPainter() {
    QFETCH(PainterState, state);
    QFETCH(QImage::Format, format);
    QFETCH(bool, copies);

    fixtures::Pictures pictures;
    pictures.add("good", fixtures::bitmap24(bitmapPixels()));
    const PictureProvider provider = pictures.provider();
    fixtures::FakeHost host;
    const ElementRow row{.kind = Kind::PictureBox,
                         .name = "Image3",
                         .left = 5,
                         .top = 4,
                         .width = pictureSize.width(),
                         .height = pictureSize.height(),
                         .picture = "good",
                         .transparent = true};
    const PictureBox box(host, row, provider.header("good"), provider);
    QImage scratch = background(QImage::Format_RGB32);
    {
        QPainter preparing(&scratch);
        box.paint(preparing);
    }
    const QRect band(8, 6, 20, 3);

    QImage drawn = background(format);
    QImage drawnSharer;
    {
        QPainter painter(&drawn);
        apply(state, painter, drawn, drawnSharer);
        QCOMPARE(imageToCopyOnto(painter) != nullptr, copies);
        QVERIFY(box.paintWithin(painter, band));
    }
    QImage expected = background(format);
    QImage expectedSharer;
    {
        QPainter painter(&expected);
        apply(state, painter, expected, expectedSharer);
        const QRect part = box.rect().intersected(band);
        painter.drawImage(part.topLeft(), keyedPicture(), part.translated(-box.rect().topLeft()));
    }
    QCOMPARE(drawn, expected);
    // A copy keeps the pixels it was taken with: the runs go to the
    // painter's picture alone.
    if (state == PainterState::Shared)
        QCOMPARE(drawnSharer, background(format));
}

QTEST_MAIN(SeenRunsTest)
#include "elements_seen_runs_test.moc"
