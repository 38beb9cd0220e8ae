/*
 * Makes the pictures and rows the element tests feed to windows, and reads back what those windows
 * drew. Images become BMP or JPG bytes in memory, which Pictures keeps by name. Its provider reads
 * headers straight from those bytes and decodes a picture only when no earlier decoding is still
 * alive. The pixel helpers then search a grabbed image for a colour or check it against an ideal
 * frame.
 */
#include "fixtures.h"
#include "screens/elements/picture_codecs.h"

#include <algorithm>

#include <QBuffer>
#include <QWidget>
#include <QtEndian>
#include <stdexcept>

namespace fixtures {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

namespace {

// A format or image Qt cannot write throws, so a test never goes on with an empty file. A quality
// of -1 leaves the choice to Qt.
QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        throw std::runtime_error(std::string("cannot write a fixture as ") + format);
    return bytes;
}

// BMP fields are little-endian, so the value is converted first and the bytes come out alike on
// any host.
void append16(QByteArray& bytes, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 2);
}

void append32(QByteArray& bytes, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 4);
}

} // namespace

QByteArray bitmap24(const QImage& image) {
    return encoded(image, "BMP", -1);
}

QByteArray bitmap32(const QImage& image, const std::vector<unsigned char>& fourthBytes) {
    const int width = image.width();
    const int height = image.height();
    // BMP rows are padded to a multiple of four bytes; with four bytes a pixel they already are,
    // so no padding is counted or written. A 2 x 3 image gives 24.
    const quint32 pixelBytes = static_cast<quint32>(width * height * 4);
    QByteArray bytes;
    bytes.append("BM");
    // The whole file's size: a 14-byte file header, a 40-byte info header and the pixels, 78 for a
    // 2 x 3 image. The pixels start at offset 54.
    append32(bytes, 14 + 40 + pixelBytes);
    append32(bytes, 0);
    append32(bytes, 14 + 40);
    append32(bytes, 40); // BITMAPINFOHEADER
    append32(bytes, static_cast<quint32>(width));
    append32(bytes, static_cast<quint32>(height)); // positive: bottom-up
    append16(bytes, 1);
    append16(bytes, 32);
    append32(bytes, 0); // BI_RGB
    append32(bytes, pixelBytes);
    append32(bytes, 3780);
    append32(bytes, 3780);
    append32(bytes, 0);
    append32(bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Rows are written from the bottom, but the index counts from the top. For a 2 x 3
            // image the first pixel written is (0, 2), which takes fourthBytes[4].
            const std::size_t index =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x);
            bytes.append(static_cast<char>(qBlue(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            bytes.append(static_cast<char>(index < fourthBytes.size() ? fourthBytes[index] : 0));
        }
    }
    return bytes;
}

QByteArray jpeg(const QImage& image, int quality) {
    return encoded(image, "JPG", quality);
}

// Adding a name again replaces its bytes, but a picture already decoded and still held goes on
// being handed out. Returns itself so that calls can be chained.
Pictures& Pictures::add(const QString& name, const QByteArray& file) {
    files_.insert(name, file);
    return *this;
}

int Pictures::totalDecodes() const {
    int total = 0;
    for (int count : decodes_)
        total += count;
    return total;
}

// Headers are read from the files, as the game reads its own.
elements::PictureProvider Pictures::provider() {
    // A string_view need not end in a zero byte, so its length is passed along.
    const auto key = [](std::string_view name) {
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    return {.header =
                [this, key](std::string_view name) {
                    return elements::readPictureHeader(name, files_.value(key(name)));
                },
            .decoded =
                [this, key](std::string_view name) {
                    const QString wanted = key(name);
                    // A name never decoded yields an empty weak pointer, so it takes the same path
                    // as a picture everyone has let go.
                    if (elements::PicturePtr alive = alive_.value(wanted).lock())
                        return alive;
                    ++decodes_[wanted];
                    elements::PicturePtr picture =
                        elements::decodePicture(name, files_.value(wanted));
                    // Only a weak pointer is kept; a strong one would hold every picture for good
                    // and isHeld() would never turn false.
                    alive_.insert(wanted, picture);
                    return picture;
                },
            .ready = {},
            .onBroken = {}};
}

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Alpha is ignored, and clipping to the image keeps every pixel read in range. Matches at (2, 3)
// and (5, 4) give QRect(2, 3, 4, 2); no match gives a null rectangle.
QRect boundsOf(const QImage& image, QRgb colour, QRect area) {
    QRect bounds;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int ratioOf(const QImage& shot) {
    return qRound(shot.devicePixelRatio());
}

// Scales the size rather than the bottom right corner, which QRect places one pixel short of left
// plus width.
QRect onDevice(QRect logical, int ratio) {
    return {logical.topLeft() * ratio, logical.size() * ratio};
}

elements::WindowRow windowRow(int width, int height, bool enabled) {
    return {.caption = "Form3",
            .clientWidth = width,
            .clientHeight = height,
            .fill = elements::colours::gray,
            .enabled = enabled};
}

std::span<const elements::ElementRow> keyButtonRows() {
    // Static, because the returned span only points at the rows.
    static const elements::ElementRow rows[] = {
        {.kind = elements::Kind::KeyButton,
         .name = "Button2",
         .left = 16,
         .top = 64,
         .width = 1,
         .height = 1,
         .text = "&n",
         .tabOrder = 1},
        {.kind = elements::Kind::KeyButton,
         .name = "Button1",
         .left = 16,
         .top = 8,
         .width = 1,
         .height = 1,
         .text = "&b",
         .tabOrder = 0},
    };
    return rows;
}

elements::ElementRow frameRow(QRect area, int penWidth, elements::BrushStyle brush,
                              QColor penColour, QColor brushColour) {
    return {.kind = elements::Kind::Frame,
            .name = "Shape1",
            .left = area.left(),
            .top = area.top(),
            .width = area.width(),
            .height = area.height(),
            .penColour = penColour,
            .penWidth = penWidth,
            .brushColour = brushColour,
            .brushStyle = brush};
}

QString frameInkMismatch(const QImage& shot, QRect area, int penPixels, QColor penColour,
                         QColor inside, QColor outside) {
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The distance to the nearest edge, negative outside. QRect's right and bottom are
            // inclusive, so edge pixels are at 0. With x from 2 to 11 and a pen of 2, halfway down
            // a tall area, x = 3 gives 1 (pen), x = 4 gives 2 (inside) and x = 12 gives -1
            // (outside).
            const int edgeDistance =
                std::min({x - area.left(), area.right() - x, y - area.top(), area.bottom() - y});
            const QColor expected = edgeDistance < 0           ? outside
                                    : edgeDistance < penPixels ? penColour
                                                               : inside;
            if (shot.pixelColor(x, y) != expected)
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shot.pixelColor(x, y).name(), expected.name());
        }
    }
    return {};
}

} // namespace fixtures
