// The committed pictures and icon, read back from the resources an executable gets by linking
// the assets library, parsed from their raw bytes: the game's picture boxes rely on exactly these
// formats, sizes and key colours.

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace {

// Equality compares all three channels exactly, so a pixel one level off the key colour counts as
// seen.
struct Rgb {
    quint8 r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

QString describe(Rgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

// None of these readers checks bounds: the caller must have made sure that the bytes at the offset
// exist. The data need not be aligned.
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Signed, because a bitmap's height may be negative, which marks rows stored top-down.
qint32 i32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<qint32>(data.constData() + at);
}

// JPEG stores its markers and lengths with the high byte first, unlike BMP and ICO.
quint16 u16be(const QByteArray& data, qsizetype at) {
    return qFromBigEndian<quint16>(data.constData() + at);
}

// A resource that cannot be opened gives an empty array, the same as an empty file, so callers
// test the content rather than an error.
QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// The pixels of an uncompressed bottom-up bitmap, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    QList<Rgb> rgb;
    Rgb at(int x, int y) const { return rgb[y * width + x]; }
};

// Returns an error text, or nothing when the header is the one the game expects.
std::optional<QString> checkBitmapHeader(const QByteArray& file, int width, int height, int bits) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which covers every fixed
    // offset read below.
    if (file.size() < 54 || !file.startsWith("BM")) {
        return QStringLiteral("not a BMP file");
    }
    if (u32(file, 2) != static_cast<quint32>(file.size())) {
        return QStringLiteral("file size field %1, file has %2").arg(u32(file, 2)).arg(file.size());
    }
    if (u32(file, 14) != 40) {
        return QStringLiteral("info header of %1 bytes, expected BITMAPINFOHEADER (40)")
            .arg(u32(file, 14));
    }
    if (i32(file, 18) != width || i32(file, 22) != height) {
        return QStringLiteral("%1 x %2 pixels (negative height means top-down), expected %3 x %4")
            .arg(i32(file, 18))
            .arg(i32(file, 22))
            .arg(width)
            .arg(height);
    }
    if (u16(file, 26) != 1 || u16(file, 28) != bits) {
        return QStringLiteral("%1 bits per pixel, expected %2").arg(u16(file, 28)).arg(bits);
    }
    if (u32(file, 30) != 0) {
        return QStringLiteral("compression %1, expected BI_RGB (0)").arg(u32(file, 30));
    }
    // Each stored row is padded to a multiple of four bytes: 231 pixels at 24 bits take 693 bytes,
    // and (693 + 3) & ~3 gives 696.
    const qsizetype stride = (width * bits / 8 + 3) & ~3;
    // The pixel data starts at the offset stored in byte 10, not necessarily straight after the
    // headers.
    if (qsizetype(u32(file, 10)) + stride * height > file.size()) {
        return QStringLiteral("pixel data cut short");
    }
    return std::nullopt;
}

// Call this only on a file that checkBitmapHeader accepted: sizes and offsets are used here
// without further checks.
Pixels readBitmapPixels(const QByteArray& file) {
    Pixels pixels;
    pixels.width = i32(file, 18);
    pixels.height = i32(file, 22);
    const int bytesPerPixel = u16(file, 28) / 8;
    const qsizetype stride = (pixels.width * bytesPerPixel + 3) & ~3;
    pixels.rgb.resize(qsizetype(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row and y = height
        // - 1 the first.
        const char* row = file.constData() + u32(file, 10) + (pixels.height - 1 - y) * stride;
        for (int x = 0; x < pixels.width; ++x) {
            const auto* p = reinterpret_cast<const quint8*>(row + qsizetype{x} * bytesPerPixel);
            // The bytes lie in the order blue, green, red. In a 32-bit picture the fourth byte is
            // stepped over and takes no part in the comparison.
            pixels.rgb[y * pixels.width + x] = Rgb{p[2], p[1], p[0]};
        }
    }
    return pixels;
}

// Every channel must be close on its own: against white, (231,231,231) is near the key, while
// (230,255,255) is not.
bool nearKey(Rgb c, Rgb key) {
    constexpr int halo = 24;
    return std::abs(c.r - key.r) <= halo && std::abs(c.g - key.g) <= halo &&
           std::abs(c.b - key.b) <= halo;
}

// The counts nest: each halo pixel is also an edge pixel, and each edge pixel is also a seen one.
struct EdgeCount {
    int edge = 0;
    int halo = 0;
    int seen = 0;
};

// Seen pixels next to a see-through one form the picture's edge; those close to the key colour
// would show as a fringe over the kitchen.
EdgeCount countEdge(const Pixels& pixels, Rgb key) {
    EdgeCount count;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Rgb c = pixels.at(x, y);
            if (c == key) {
                continue;
            }
            ++count.seen;
            // Only the four direct neighbours count, not the diagonal ones. The range test comes
            // first in each pair, so at() is never asked for a pixel outside. A seen pixel on the
            // picture's border is no edge unless a neighbour inside has the key colour.
            const bool touchesKey = (x > 0 && pixels.at(x - 1, y) == key) ||
                                    (x + 1 < pixels.width && pixels.at(x + 1, y) == key) ||
                                    (y > 0 && pixels.at(x, y - 1) == key) ||
                                    (y + 1 < pixels.height && pixels.at(x, y + 1) == key);
            if (touchesKey) {
                ++count.edge;
                count.halo += nearKey(c, key) ? 1 : 0;
            }
        }
    }
    return count;
}

// Walks the JPEG markers up to the frame header; returns an error text or nothing.
std::optional<QString> checkJpeg(const QByteArray& file, int width, int height) {
    if (file.size() < 4 || u16be(file, 0) != 0xFFD8) {
        return QStringLiteral("no JPEG start marker");
    }
    if (u16be(file, file.size() - 2) != 0xFFD9) {
        return QStringLiteral("no JPEG end marker: file cut short");
    }
    // Starts behind the two-byte start marker, at the first segment.
    qsizetype at = 2;
    while (at + 4 <= file.size()) {
        const quint16 marker = u16be(file, at);
        const quint16 length = u16be(file, at + 2);
        if ((marker & 0xFF00) != 0xFF00) {
            return QStringLiteral("broken marker structure at byte %1").arg(at);
        }
        // The range C0 to CF holds the frame headers, except for C4 (Huffman tables), C8
        // (reserved) and CC (arithmetic coding conditions), which are skipped like other segments.
        const bool frameHeader = marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 &&
                                 marker != 0xFFC8 && marker != 0xFFCC;
        if (frameHeader) {
            // A progressive file, for example, has marker FFC2 and is turned down here.
            if (marker != 0xFFC0) {
                return QStringLiteral("frame type %1, expected baseline (SOF0)").arg(marker, 4, 16);
            }
            // After marker and length come one byte of precision, then the height before the
            // width, two bytes each, then the number of components.
            const int precision = quint8(file[at + 4]);
            const int frameHeight = u16be(file, at + 5);
            const int frameWidth = u16be(file, at + 7);
            const int components = quint8(file[at + 9]);
            if (precision != 8 || components != 3) {
                return QStringLiteral("%1-bit samples, %2 components; expected 8-bit, 3")
                    .arg(precision)
                    .arg(components);
            }
            if (frameWidth != width || frameHeight != height) {
                return QStringLiteral("%1 x %2 pixels, expected %3 x %4")
                    .arg(frameWidth)
                    .arg(frameHeight)
                    .arg(width)
                    .arg(height);
            }
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker's two: a segment at byte 2 with
        // length 16 is followed by the next at byte 20.
        at += 2 + length;
    }
    return QStringLiteral("no frame header");
}

} // namespace

// Each test reads a resource whole, checks its raw header fields, and only then looks at the
// pixels or lets Qt decode it. The order matters, because the pixel readers trust sizes and
// offsets that the header checks have confirmed. A data row's name is also part of the resource
// path, so renaming a row makes the test look for another file.
class AssetsFormatTest : public QObject {
    Q_OBJECT

private slots:
    void keyedBitmaps_data();
    void keyedBitmaps();
    void jpegs_data();
    void jpegs();
    void iconHasAlpha();
    void embeddedFontsAreThere_data();
    void embeddedFontsAreThere();
};

void AssetsFormatTest::keyedBitmaps_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    // False means that the key colour is black.
    QTest::addColumn<bool>("keyedOnWhite");

    QTest::newRow("basket") << 588 << 235 << 24 << true;
    QTest::newRow("whisky") << 231 << 300 << 24 << true;
    QTest::newRow("water") << 208 << 250 << 24 << false;
    QTest::newRow("veg_can") << 100 << 100 << 24 << false;
    QTest::newRow("tin_can") << 195 << 114 << 24 << false;
    QTest::newRow("tomatoes") << 442 << 435 << 32 << true;
    QTest::newRow("apples") << 321 << 261 << 24 << true;
    QTest::newRow("cauliflower") << 241 << 209 << 24 << true;
    QTest::newRow("pizza") << 300 << 205 << 24 << true;
    QTest::newRow("hamburger") << 200 << 119 << 24 << true;
    QTest::newRow("peppers") << 300 << 225 << 24 << true;
    QTest::newRow("chocolate") << 250 << 197 << 24 << true;
    QTest::newRow("cigarettes") << 200 << 198 << 24 << true;
}

void AssetsFormatTest::keyedBitmaps() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(bool, keyedOnWhite);
    const QString name = QStringLiteral(":/pictures/%1.bmp").arg(QTest::currentDataTag());

    const QByteArray file = readResource(name);
    QVERIFY2(!file.isEmpty(), qPrintable(name + ": missing from the resources"));
    // QFAIL leaves the slot, so readBitmapPixels below never sees a header that was refused.
    if (const auto error = checkBitmapHeader(file, width, height, bits)) {
        QFAIL(qPrintable(name + ": " + *error));
    }

    const Pixels pixels = readBitmapPixels(file);
    const Rgb key = keyedOnWhite ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    // With the top row first in Pixels, the bottom-left corner is at y = height - 1. It must match
    // the key exactly, not just nearly.
    const Rgb bottomLeft = pixels.at(0, height - 1);
    QVERIFY2(bottomLeft == key, qPrintable(name + ": bottom-left pixel " + describe(bottomLeft) +
                                           " is not the key colour " + describe(key)));

    const EdgeCount count = countEdge(pixels, key);
    const int total = width * height;
    // More than a fifth of the picture must be seen and at least one pixel see-through: for water,
    // 208 x 250 = 52000 pixels, between 10401 and 51999 may be seen.
    QVERIFY2(
        count.seen > total / 5 && count.seen < total,
        qPrintable(name + QStringLiteral(": %1 of %2 pixels seen").arg(count.seen).arg(total)));
    // At most one edge pixel in 200 may be near the key: 1000 edge pixels allow 5, and fewer than
    // 200 allow none. The multiplication avoids the rounding of an integer division.
    QVERIFY2(count.halo * 200 <= count.edge,
             qPrintable(name + QStringLiteral(": %1 of %2 edge pixels are within 24 levels of the "
                                              "key and would show as a fringe")
                                   .arg(count.halo)
                                   .arg(count.edge)));
}

void AssetsFormatTest::jpegs_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("title_collage") << 981 << 769;
    QTest::newRow("result_collage") << 651 << 489;
    QTest::newRow("kitchen") << 840 << 630;
}

void AssetsFormatTest::jpegs() {
    QFETCH(int, width);
    QFETCH(int, height);
    const QString name = QStringLiteral(":/pictures/%1.jpg").arg(QTest::currentDataTag());

    const QByteArray file = readResource(name);
    QVERIFY2(!file.isEmpty(), qPrintable(name + ": missing from the resources"));
    if (const auto error = checkJpeg(file, width, height)) {
        QFAIL(qPrintable(name + ": " + *error));
    }
    // The markers can be right and the data still broken.
    const QImage decoded = QImage::fromData(file, "JPEG");
    // Data that cannot be decoded gives a null image, whose size never equals the expected one.
    QVERIFY2(decoded.size() == QSize(width, height), qPrintable(name + ": does not decode"));
}

void AssetsFormatTest::iconHasAlpha() {
    const QString name = QStringLiteral(":/icons/app_icon.ico");
    const QByteArray file = readResource(name);
    // The icon's directory header takes 6 bytes, its first entry 16 and the bitmap header 40, so
    // the directory fields read next are all present.
    QVERIFY2(file.size() > 6 + 16 + 40, qPrintable(name + ": missing or too short"));
    // The first field is reserved as 0, the second is 1 for an icon (2 would be a cursor), and the
    // third counts the images.
    QVERIFY2(u16(file, 0) == 0 && u16(file, 2) == 1 && u16(file, 4) >= 1,
             qPrintable(name + ": not an icon file"));
    // Directory entry: 0 in the size bytes would mean 256.
    QVERIFY2(quint8(file[6]) == 48 && quint8(file[7]) == 48,
             qPrintable(name + QStringLiteral(": first image is %1 x %2, expected 48 x 48")
                                   .arg(quint8(file[6]))
                                   .arg(quint8(file[7]))));
    QVERIFY2(u16(file, 12) == 32, qPrintable(name + ": directory says not 32 bits per pixel"));
    // The first entry starts at byte 6 and keeps the image's file offset 12 bytes in, hence 18.
    const quint32 offset = u32(file, 18);
    QVERIFY2(offset + 40 + 48 * 48 * 4 <= static_cast<quint64>(file.size()),
             qPrintable(name + ": image data cut short"));
    // An icon's bitmap header gives twice the picture's height, because it counts the colour rows
    // and the mask rows together: 48 + 48 = 96.
    QVERIFY2(u32(file, offset) == 40 && i32(file, offset + 4) == 48 &&
                 i32(file, offset + 8) == 96 && u16(file, offset + 14) == 32 &&
                 u32(file, offset + 16) == 0,
             qPrintable(name + ": image is not a 48 x 48 32-bit uncompressed DIB"));

    int clear = 0;
    int opaque = 0;
    for (int i = 0; i < 48 * 48; ++i) {
        // Alpha is the last of each pixel's four bytes. Since pixels are only counted, the
        // bottom-up order of the rows makes no difference.
        const quint8 alpha = quint8(file[offset + 40 + i * 4 + 3]);
        clear += alpha == 0 ? 1 : 0;
        opaque += alpha == 255 ? 1 : 0;
    }
    // More than a quarter of the 2304 pixels, so at least 577, must be fully opaque. Partly
    // transparent pixels add to neither count.
    QVERIFY2(clear > 0 && opaque > 48 * 48 / 4,
             qPrintable(name + QStringLiteral(": alpha has %1 clear and %2 opaque pixels; a "
                                              "shaped icon needs both")
                                   .arg(clear)
                                   .arg(opaque)));
    // The window icon is set through Qt's own icon reader.
    const QImage decoded = QImage::fromData(file, "ICO");
    QVERIFY2(decoded.size() == QSize(48, 48) && decoded.hasAlphaChannel(),
             qPrintable(name + ": Qt does not read it as a 48 x 48 picture with alpha"));
}

void AssetsFormatTest::embeddedFontsAreThere_data() {
    QTest::addColumn<QByteArray>("magic");
    const QByteArray openType("OTTO");
    // The length must be given: the literal begins with a zero byte, so without it the array would
    // be empty, and every file starts with an empty array.
    const QByteArray trueType("\x00\x01\x00\x00", 4);
    QTest::newRow("ComicNeue-Regular.otf") << openType;
    QTest::newRow("ComicNeue-Bold.otf") << openType;
    QTest::newRow("LiberationSans-Regular.ttf") << trueType;
    QTest::newRow("LiberationSans-Bold.ttf") << trueType;
}

void AssetsFormatTest::embeddedFontsAreThere() {
    QFETCH(QByteArray, magic);
    const QString name = QStringLiteral(":/fonts/%1").arg(QTest::currentDataTag());
    const QByteArray file = readResource(name);
    // A missing resource reads as empty and cannot start with four bytes, so this one check also
    // catches absence.
    QVERIFY2(file.startsWith(magic), qPrintable(name + ": missing or not the expected font file"));
}

// Decoding into QImage needs no window system, so a core application is enough here.
QTEST_GUILESS_MAIN(AssetsFormatTest)
#include "assets_format_test.moc"
