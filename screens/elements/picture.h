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
    // The picture as a box of `device` pixels, keyed or not, draws it,
    // prepared when the program was built; a null image where none was.
    // Optional: without it every picture is decoded.
    std::function<QImage(std::string_view name, QSize device, bool keyed)> ready;
    // What becomes of the program once a picture that cannot be decoded has
    // been reported: its owner's rule (Screens ends the game). Optional:
    // without it the program goes on, the picture's boxes drawing nothing.
    std::function<void()> onBroken;
};

// The decoded picture of that name from `pictures`. Throws PictureError when
// it cannot be decoded, or when the provider hands over none.
PicturePtr decodedPicture(const PictureProvider& pictures, const QString& name);

// The one way a picture that cannot be decoded is met, wherever it is
// decoded: `message` is reported in the error box, then `pictures.onBroken`
// runs. Its boxes are marked by the caller, so that it is met once.
void reportBrokenPicture(const PictureProvider& pictures, const QString& message);
// The same once the event loop runs again, for a picture met in the middle
// of a paint, where no box may open.
void reportBrokenPictureLater(const PictureProvider& pictures, const QString& message);

// A picture's name as the error messages show it: in double quotes.
std::string quotedName(std::string_view name);

} // namespace elements
