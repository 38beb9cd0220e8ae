/*
 * Checks how a picture file becomes an image and where that image lands in its box. Most tests run
 * one body over rows of data, with files built in memory by the fixtures, so no picture is read
 * from disk. The same bytes go through readPictureHeader and decodePicture, which have to agree on
 * the size and fail with an error that names the picture. Placement and the seen part of an image
 * are tested apart from decoding, on bare sizes and hand-made images.
 */
#include "fixtures.h"
#include "screens/elements/picture.h"
#include "screens/elements/picture_box.h"
#include "screens/elements/picture_codecs.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

using namespace elements;

// Needed for the format column in the header test, where QFETCH reads the value back by its type.
Q_DECLARE_METATYPE(elements::PictureFormat)

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void jpegDecodesLikeQtAtFullSize();
    void bitmapsReadAsRgbWithoutTheFourthByte();
    void headerTellsKindAndSize_data();
    void headerTellsKindAndSize();
    void brokenPictureNamesItself_data();
    void brokenPictureNamesItself();
    void seenPartHoldsEveryPixelNotSeeThrough_data();
    void seenPartHoldsEveryPixelNotSeeThrough();
};

// With stretch and proportional set, one side takes the box's length and the other follows by the
// picture's ratio, cut down to a whole number. For "title collage", width 865 would need height
// 865 * 769 / 981 = 678, more than 625. So the height becomes 625 and the width 625 * 981 / 769 =
// 797.
void PictureTest::placement_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("drawn");

    // Wider than tall, height would overflow: the box height wins.
    QTest::newRow("title collage") << QSize(981, 769) << QSize(865, 625) << true << true << false
                                   << QPoint(0, 0) << QSize(797, 625);
    // A small picture is enlarged as well. 689 * 489 / 651 is 517.5 and gives 517, so the result
    // is cut, not rounded.
    QTest::newRow("result collage enlarged") << QSize(651, 489) << QSize(689, 521) << true << true
                                             << false << QPoint(0, 0) << QSize(689, 517);
    QTest::newRow("peppers falling") << QSize(300, 225) << QSize(73, 57) << true << true << false
                                     << QPoint(0, 0) << QSize(73, 54);
    // Width 57 would need height 42, one more than the box has, so the height is set to 41 and the
    // width becomes 41 * 300 / 225 = 54.
    QTest::newRow("peppers legend") << QSize(300, 225) << QSize(57, 41) << true << true << false
                                    << QPoint(0, 0) << QSize(54, 41);
    QTest::newRow("tomatoes") << QSize(442, 435) << QSize(89, 65) << true << true << false
                              << QPoint(0, 0) << QSize(66, 65);
    // Taller than wide: the box height first.
    QTest::newRow("water falling") << QSize(208, 250) << QSize(89, 97) << true << true << false
                                   << QPoint(0, 0) << QSize(80, 97);
    // Square counts as tall; the width fits, so the height is the box's.
    QTest::newRow("square in wide box") << QSize(100, 100) << QSize(89, 97) << true << true << false
                                        << QPoint(0, 0) << QSize(89, 89);
    // Barely wider than tall, so width goes first: 81 would need height 80. At height 49 the width
    // is 49 * 200 / 198 = 49.49, cut to 49, and the drawn picture is square.
    QTest::newRow("cigarettes legend") << QSize(200, 198) << QSize(81, 49) << true << true << false
                                       << QPoint(0, 0) << QSize(49, 49);
    // Taller than wide, but too wide at the box height: the box width wins.
    QTest::newRow("tall in narrow box") << QSize(100, 300) << QSize(20, 100) << true << true
                                        << false << QPoint(0, 0) << QSize(20, 60);
    // Without proportional the picture takes the box's size exactly, whatever that does to its
    // shape.
    QTest::newRow("water legend, stretch only") << QSize(208, 250) << QSize(73, 81) << true << false
                                                << false << QPoint(0, 0) << QSize(73, 81);
    QTest::newRow("stretch and center fill the box")
        << QSize(840, 630) << QSize(1001, 745) << true << false << true << QPoint(0, 0)
        << QSize(1001, 745);
    // Proportional has no effect without stretch: a picture smaller than its box keeps its own
    // size.
    QTest::newRow("own size without stretch") << QSize(30, 20) << QSize(89, 97) << false << true
                                              << false << QPoint(0, 0) << QSize(30, 20);
    // Half of the spare room, cut to whole pixels: (89 - 30) / 2 = 29 and (97 - 21) / 2 = 38.
    QTest::newRow("center, smaller picture") << QSize(30, 21) << QSize(89, 97) << false << false
                                             << true << QPoint(29, 38) << QSize(30, 21);
    // A picture larger than its box starts outside it. (10 - 101) / 2 is -45.5 and has to give
    // -45, as C++ division cuts towards zero; rounding down would shift the picture by one pixel.
    QTest::newRow("center, larger picture") << QSize(101, 50) << QSize(10, 10) << false << false
                                            << true << QPoint(-45, -20) << QSize(101, 50);
}

void PictureTest::placement() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(QPoint, offset);
    QFETCH(QSize, drawn);

    const PicturePlacement placed = placePicture(picture, box, stretch, proportional, center);
    QCOMPARE(placed.size, drawn);
    QCOMPARE(placed.offset, offset);
}

void PictureTest::jpegDecodesLikeQtAtFullSize() {
    // Neither 37 nor 23 is a multiple of 8, so the JPEG's last blocks are only partly used. The
    // largest values, 36 * 7 = 252 and 22 * 11 = 242, still fit in a colour byte.
    QImage source(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    const QByteArray file = fixtures::jpeg(source);

    const PicturePtr picture = decodePicture("gradient", file);
    QCOMPARE(picture->format, PictureFormat::Jpeg);
    QCOMPARE(picture->name, QStringLiteral("gradient"));
    QCOMPARE(picture->image.size(), source.size());

    // JPEG loses detail, so the result can't be compared with the source. Qt's decoding of the
    // same bytes is the measure, with both images brought to one pixel format first.
    QImage byQt;
    QVERIFY(byQt.loadFromData(file, "JPG"));
    QCOMPARE(picture->image.convertToFormat(QImage::Format_RGB32),
             byQt.convertToFormat(QImage::Format_RGB32));
}

void PictureTest::bitmapsReadAsRgbWithoutTheFourthByte() {
    // The pixels differ between rows and between channels, so an upside-down image or swapped red
    // and blue would show.
    QImage source(3, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(10, 20, 30));
    source.setPixel(1, 0, qRgb(255, 255, 255));
    source.setPixel(2, 0, qRgb(1, 2, 3));
    source.setPixel(0, 1, qRgb(255, 255, 255));
    source.setPixel(1, 1, qRgb(200, 100, 0));
    source.setPixel(2, 1, qRgb(0, 0, 0));

    // The 32-bit file gets a different fourth byte for nearly every pixel, 0 and 255 among them.
    // Both files have to give the same image; read as alpha, a 0 would make its pixel vanish.
    for (const QByteArray& file :
         {fixtures::bitmap24(source), fixtures::bitmap32(source, {0, 255, 17, 128, 0, 3})}) {
        const PicturePtr picture = decodePicture("colours", file);
        QCOMPARE(picture->format, PictureFormat::Bitmap);
        QCOMPARE(picture->image.format(), QImage::Format_RGB32);
        QCOMPARE(picture->image, source);
    }
}

void PictureTest::headerTellsKindAndSize_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QSize>("size");

    // One picture is wide and one tall, so a reader that swapped width and height would fail.
    const QImage wide = fixtures::filled(QSize(37, 5), Qt::darkGreen);
    const QImage tall = fixtures::filled(QSize(3, 41), Qt::yellow);
    QTest::newRow("24-bit bitmap")
        << fixtures::bitmap24(wide) << PictureFormat::Bitmap << QSize(37, 5);
    QTest::newRow("32-bit bitmap")
        << fixtures::bitmap32(tall) << PictureFormat::Bitmap << QSize(3, 41);
    QTest::newRow("JPEG") << fixtures::jpeg(wide) << PictureFormat::Jpeg << QSize(37, 5);
    QTest::newRow("JPEG, tall") << fixtures::jpeg(tall) << PictureFormat::Jpeg << QSize(3, 41);
}

// A box is laid out from the header long before its picture is decoded; the
// two must agree.
void PictureTest::headerTellsKindAndSize() {
    QFETCH(QByteArray, file);
    QFETCH(PictureFormat, format);
    QFETCH(QSize, size);
    const PictureHeader header = readPictureHeader("fixture", file);
    QCOMPARE(header.name, QStringLiteral("fixture"));
    QCOMPARE(header.format, format);
    QCOMPARE(header.size, size);
    QCOMPARE(decodePicture("fixture", file)->image.size(), size);
}

void PictureTest::brokenPictureNamesItself_data() {
    QTest::addColumn<QByteArray>("file");
    // Only what follows a JPEG's header can be found broken without
    // decoding it.
    QTest::addColumn<bool>("headerReads");

    const QImage image = fixtures::filled(QSize(40, 30), Qt::darkGreen);
    const QByteArray goodJpeg = fixtures::jpeg(image);
    const QByteArray goodBitmap = fixtures::bitmap24(image);

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("jpeg start, then noise")
        << QByteArray("\xFF\xD8\x01\x02\x03\x04 not a picture") << false;
    // A plain 40x30 picture has little pixel data beside its tables, so half of the file ends
    // before the pixels begin and the header can't be read.
    QTest::newRow("jpeg cut in half") << goodJpeg.left(goodJpeg.size() / 2) << false;
    QTest::newRow("jpeg cut inside its pixels")
        << goodJpeg.left(goodJpeg.indexOf("\xFF\xDA") + 20) << true;
    // Twenty bytes end before the frame header, which holds the picture's size.
    QTest::newRow("jpeg header only") << goodJpeg.left(20) << false;
    QTest::newRow("bitmap header, then noise")
        << QByteArray("BM\x01\x02 not a picture at all") << false;
    QTest::newRow("bitmap header cut short") << goodBitmap.left(30) << false;
    // A bitmap's header tells how many bytes of pixels must follow, so missing ones are found
    // without decoding, unlike in a JPEG.
    QTest::newRow("bitmap pixels cut short") << goodBitmap.left(goodBitmap.size() - 100) << false;
    QTest::newRow("neither") << QByteArray("GIF89a") << false;
}

void PictureTest::brokenPictureNamesItself() {
    QFETCH(QByteArray, file);
    QFETCH(bool, headerReads);
    try {
        readPictureHeader("broken_fixture", file);
        // Reached only if no error was thrown, so it fails for the rows whose header must be
        // refused.
        QVERIFY2(headerReads, "a broken header was read");
    } catch (const PictureError& error) {
        QVERIFY2(!headerReads, error.what());
        QVERIFY2(QString::fromUtf8(error.what()).contains("broken_fixture"), error.what());
    }
    try {
        // Decoding has to throw for every row, even the one whose header reads well. QFAIL is
        // reached only if it didn't.
        decodePicture("broken_fixture", file);
        QFAIL("a broken picture was decoded");
    } catch (const PictureError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("broken_fixture"), error.what());
    }
}

void PictureTest::seenPartHoldsEveryPixelNotSeeThrough_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("seen");

    QImage clear(20, 10, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    // A keyed good: a see-through margin round the food.
    QImage good = clear;
    for (int y = 2; y <= 6; ++y)
        for (int x = 3; x <= 15; ++x)
            good.setPixel(x, y, qRgba(0, 160, 0, 255));
    // One corner pixel that lets the kitchen almost wholly through still
    // changes it.
    QImage faint = clear;
    // Premultiplied, this pixel is red 1 with alpha 1, the least that still counts as seen. It
    // sits in the last column and row, where a scan that stops one short would miss it.
    faint.setPixel(19, 9, qPremultiply(qRgba(255, 0, 0, 1)));
    QImage twoPixels = clear;
    // Each pixel sets two edges: columns 1 to 17 and rows 0 to 8 make a rectangle of 17 by 9.
    // Black also has no colour value, so only its alpha can show that it is there.
    twoPixels.setPixel(1, 8, qRgba(0, 0, 0, 255));
    twoPixels.setPixel(17, 0, qRgba(0, 0, 0, 255));
    QImage opaque(20, 10, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QImage nonPremultiplied = good.convertToFormat(QImage::Format_ARGB32);

    // Columns 3 to 15 are 13 wide and rows 2 to 6 are 5 high, both ends counted.
    QTest::newRow("keyed margin") << good << QRect(3, 2, 13, 5);
    QTest::newRow("one faint pixel") << faint << QRect(19, 9, 1, 1);
    QTest::newRow("two opposite pixels") << twoPixels << QRect(1, 0, 17, 9);
    // With no pixel to show, the result is the null rectangle and not one at some corner.
    QTest::newRow("nothing seen") << clear << QRect();
    QTest::newRow("no alpha channel: all of it") << opaque << QRect(0, 0, 20, 10);
    QTest::newRow("alpha not premultiplied") << nonPremultiplied << QRect(3, 2, 13, 5);
}

// A moved good is repainted only where its picture shows: a pixel left out
// would keep the good's old place on the screen.
void PictureTest::seenPartHoldsEveryPixelNotSeeThrough() {
    QFETCH(QImage, image);
    QFETCH(QRect, seen);
    QCOMPARE(seenPart(image), seen);
}

QTEST_MAIN(PictureTest)
#include "elements_picture_test.moc"
