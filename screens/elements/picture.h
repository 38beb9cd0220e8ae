#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace elements {

// A picture that cannot be read or decoded. The message names the picture.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PictureFormat { Bitmap, Jpeg };

// A decoded picture, shared by every box that shows it.
struct Picture {
    QString name;
    PictureFormat format = PictureFormat::Bitmap;
    QImage image; // RGB32 (a bitmap's fourth byte dropped)
};

using PicturePtr = std::shared_ptr<const Picture>;

// What a box needs to know of its picture before drawing it: read from the
// file's header, without decoding the pixels.
struct PictureHeader {
    QString name;
    PictureFormat format = PictureFormat::Bitmap;
    QSize size;
};

// Turns a picture name from a layout row into its header (cheap, when a
// window is built) and into the decoded picture (when a box is prepared for
// drawing). Both throw PictureError for a name they do not have.
struct PictureProvider {
    std::function<PictureHeader(std::string_view name)> header;
    std::function<PicturePtr(std::string_view name)> decoded;
};

// Decodes a JPEG (full size, RGB32) with libjpeg-turbo. Throws
// PictureError naming `name` when the data is not a whole, valid JPEG.
QImage decodeJpeg(std::string_view name, const QByteArray& bytes);

// Decodes a Windows bitmap. Throws PictureError naming `name` when the data
// is not a valid bitmap.
QImage decodeBitmap(std::string_view name, const QByteArray& bytes);

// Decodes JPEG or bitmap data, told apart by their first bytes.
PicturePtr decodePicture(std::string_view name, const QByteArray& bytes);

// Reads the kind and size of JPEG or bitmap data from its header. Throws
// PictureError naming `name` when the header is not that of a valid picture
// or, for a bitmap, the pixels it announces are cut short. Data whose
// header passes can still fail to decode (a JPEG cut short after it).
PictureHeader readPictureHeader(std::string_view name, const QByteArray& bytes);

// The game's pictures, from the resources ":/pictures/<name>.jpg" or
// ":/pictures/<name>.bmp". A picture is decoded once however many boxes and
// windows hold it at the same time. Throws PictureError for an unknown name.
PicturePtr loadResourcePicture(std::string_view name);
PictureHeader loadResourcePictureHeader(std::string_view name);
PictureProvider resourcePictures();

// The game's pictures as above, with `first` decoded on a worker thread from
// this call on: what the first screen shows, decoded while the rest of the
// program starts. Each is handed over the first time it is asked for,
// waiting for the worker if need be; an error the worker met is thrown then.
PictureProvider resourcePicturesDecodingFirst(const std::vector<std::string>& first);

} // namespace elements
