#include "screens/elements/picture_codecs.h"

#include "screens/elements/rows.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>

namespace elements {

namespace {

// libjpeg reports errors through error_exit, which must not return. We jump
// back to the decoder with longjmp; only plain C data lives between the
// setjmp and the library, so no destructor is skipped.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jumpBack;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void jumpOnJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jumpBack, 1);
}

// A warning means corrupt or missing data that libjpeg would paint over in
// grey; a picture like that is broken, so it fails like any other error.
extern "C" void failOnJpegWarning(j_common_ptr info, int level) {
    if (level < 0)
        info->err->error_exit(info);
}

// Reads the header of `bytes` and hands the decompressor to `work`, which
// returns false after writing its own failure. libjpeg's errors jump back
// here past `work`, so it may keep only plain C data of its own while it
// calls the library. Returns false with the library's message on failure.
template <typename Work>
bool withJpegHeaderRead(const QByteArray& bytes, char* failure, Work work) {
    jpeg_decompress_struct info{};
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnJpegError;
    errors.base.emit_message = failOnJpegWarning;
    errors.message[0] = '\0';
    if (setjmp(errors.jumpBack)) {
        std::snprintf(failure, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool done = work(info);
    jpeg_destroy_decompress(&info);
    return done;
}

// Decodes into `image`, which the caller owns, so a jump out of libjpeg
// leaks nothing.
bool decodeJpegInto(const QByteArray& bytes, QImage* image, char* failure) {
    return withJpegHeaderRead(bytes, failure, [image, failure](jpeg_decompress_struct& info) {
        // Straight into the 32-bit layout every picture is drawn from, so no
        // conversion pass follows; the fourth byte comes out as 0xFF.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        info.scale_num = 1;
        info.scale_denom = 1;
        jpeg_start_decompress(&info);
        *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                        QImage::Format_RGB32);
        if (image->isNull()) {
            std::snprintf(failure, JMSG_LENGTH_MAX, "not enough memory for %ux%u pixels",
                          info.output_width, info.output_height);
            return false;
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

// Only the markers before the first scan are read: the pixels stay encoded.
bool readJpegSizeInto(const QByteArray& bytes, QSize* size, char* failure) {
    return withJpegHeaderRead(bytes, failure, [size](const jpeg_decompress_struct& info) {
        *size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
        return true;
    });
}

quint32 littleEndianAt(const QByteArray& bytes, qsizetype offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Qt reads a bitmap whose pixel rows are cut short and paints the rest black;
// for an uncompressed bitmap the header says how many bytes there must be.
bool uncompressedPixelsCutShort(const QByteArray& bytes) {
    constexpr qsizetype infoHeaderEnd = 14 + 40;
    if (bytes.size() < infoHeaderEnd || littleEndianAt(bytes, 14, 4) < 40)
        return false;
    const quint32 compression = littleEndianAt(bytes, 30, 4);
    constexpr quint32 uncompressed = 0;
    constexpr quint32 bitFields = 3;
    if (compression != uncompressed && compression != bitFields)
        return false;
    const qint64 pixelOffset = littleEndianAt(bytes, 10, 4);
    const qint64 width = static_cast<qint32>(littleEndianAt(bytes, 18, 4));
    const qint64 height = static_cast<qint32>(littleEndianAt(bytes, 22, 4));
    const qint64 bitsPerPixel = littleEndianAt(bytes, 28, 2);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return bytes.size() < pixelOffset + rowBytes * (height < 0 ? -height : height);
}

bool looksLikeJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8");
}

// The size a bitmap's info header announces; empty when the header is not
// one Qt reads (the 12-byte core header or a 40-byte or longer one).
QSize bitmapHeaderSize(const QByteArray& bytes) {
    constexpr qsizetype fileHeaderEnd = 14;
    if (!bytes.startsWith("BM") || bytes.size() < fileHeaderEnd + 12)
        return {};
    const quint32 infoSize = littleEndianAt(bytes, 14, 4);
    if (infoSize == 12)
        return {static_cast<int>(littleEndianAt(bytes, 18, 2)),
                std::abs(static_cast<qint16>(littleEndianAt(bytes, 20, 2)))};
    if (infoSize < 40 || bytes.size() < fileHeaderEnd + 40)
        return {};
    const qint64 width = static_cast<qint32>(littleEndianAt(bytes, 18, 4));
    const qint64 height =
        std::abs(static_cast<qint64>(static_cast<qint32>(littleEndianAt(bytes, 22, 4))));
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

PictureError invalidBitmap(std::string_view name) {
    return PictureError("The bitmap picture " + quotedName(name) +
                        " cannot be decoded: it is not a whole, valid Windows bitmap");
}

} // namespace

QImage decodeJpeg(std::string_view name, const QByteArray& bytes) {
    QImage image;
    char failure[JMSG_LENGTH_MAX] = {};
    if (!decodeJpegInto(bytes, &image, failure))
        throw PictureError("The JPEG picture " + quotedName(name) +
                           " cannot be decoded: " + failure);
    return image;
}

QImage decodeBitmap(std::string_view name, const QByteArray& bytes) {
    QImage image;
    if (!bytes.startsWith("BM") || uncompressedPixelsCutShort(bytes) ||
        !image.loadFromData(bytes, "BMP") || image.isNull())
        throw invalidBitmap(name);
    // Colour keys compare plain RGB; a fourth byte plays no part.
    return image.convertToFormat(QImage::Format_RGB32);
}

PicturePtr decodePicture(std::string_view name, const QByteArray& bytes) {
    auto picture = std::make_shared<Picture>();
    picture->name = fromUtf8(name);
    if (looksLikeJpeg(bytes)) {
        picture->format = PictureFormat::Jpeg;
        picture->image = decodeJpeg(name, bytes);
    } else {
        picture->format = PictureFormat::Bitmap;
        picture->image = decodeBitmap(name, bytes);
    }
    return picture;
}

PictureHeader readPictureHeader(std::string_view name, const QByteArray& bytes) {
    PictureHeader header{.name = fromUtf8(name), .format = PictureFormat::Bitmap, .size = {}};
    if (looksLikeJpeg(bytes)) {
        header.format = PictureFormat::Jpeg;
        char failure[JMSG_LENGTH_MAX] = {};
        if (!readJpegSizeInto(bytes, &header.size, failure))
            throw PictureError("The JPEG picture " + quotedName(name) +
                               " cannot be decoded: " + failure);
        return header;
    }
    header.format = PictureFormat::Bitmap;
    header.size = bitmapHeaderSize(bytes);
    if (header.size.isEmpty() || uncompressedPixelsCutShort(bytes))
        throw invalidBitmap(name);
    return header;
}

} // namespace elements
