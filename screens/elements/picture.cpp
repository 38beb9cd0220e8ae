#include "screens/elements/picture.h"

namespace elements {

PicturePtr decodedPicture(const PictureProvider& pictures, const QString& name) {
    const std::string key = name.toStdString();
    PicturePtr picture = pictures.decoded ? pictures.decoded(key) : nullptr;
    if (!picture)
        throw PictureError("No picture " + quotedName(key));
    return picture;
}

std::string quotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace elements
