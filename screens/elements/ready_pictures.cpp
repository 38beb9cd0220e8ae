/*
 * Finds build-time pictures by scanning a list and wraps their pixels as images.
 */
#include "screens/elements/ready_pictures.h"

#include <algorithm>

namespace elements {

// Rows are unpadded, so a picture 100 pixels wide has a stride of 400 bytes. The pixels are
// borrowed and must outlive the image.
QImage imageOf(const ReadyPicture& ready) {
    // Read-only: the image never writes to the program's data, and draws
    // straight from it.
    return {reinterpret_cast<const uchar*>(ready.pixels), ready.device.width(),
            ready.device.height(), static_cast<qsizetype>(ready.device.width()) * 4,
            ready.keyed ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32};
}

bool hasReadyPicture(std::span<const ReadyPicture> ready, std::string_view name) {
    return std::any_of(ready.begin(), ready.end(),
                       [name](const ReadyPicture& picture) { return picture.name == name; });
}

// Size and keying must match exactly: a 100x50 entry does not serve a 200x100 box, which gets a
// null image.
QImage findReadyPicture(std::span<const ReadyPicture> ready, std::string_view name, QSize device,
                        bool keyed) {
    const auto match = std::find_if(ready.begin(), ready.end(), [&](const ReadyPicture& picture) {
        return picture.name == name && picture.device == device && picture.keyed == keyed;
    });
    return match == ready.end() ? QImage() : imageOf(*match);
}

} // namespace elements
