#include "screens/elements/picture.h"

#include "screens/elements/errors.h"

#include <QCoreApplication>

namespace elements {

PicturePtr decodedPicture(const PictureProvider& pictures, const QString& name) {
    const std::string key = name.toStdString();
    PicturePtr picture = pictures.decoded ? pictures.decoded(key) : nullptr;
    if (!picture)
        throw PictureError("No picture " + quotedName(key));
    return picture;
}

void reportBrokenPicture(const PictureProvider& pictures, const QString& message) {
    reportError(message);
    if (pictures.onBroken)
        guarded(pictures.onBroken);
}

void reportBrokenPictureLater(const PictureProvider& pictures, const QString& message) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [pictures, message] { reportBrokenPicture(pictures, message); },
            Qt::QueuedConnection);
}

// Built by appending: GCC 12 at -O3 takes "\"" + std::string(name) for an
// overlapping copy and, with warnings as errors, stops the Release build.
std::string quotedName(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

} // namespace elements
