#include "screens/elements/resource_pictures.h"

#include "assets/resource_bytes.h"
#include "screens/elements/picture_codecs.h"
#include "screens/elements/rows.h"

#include <QHash>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace elements {

namespace {

// The resource holding the picture.
QString picturePath(std::string_view name) {
    const QString key = fromUtf8(name);
    for (const char* extension : {".jpg", ".bmp"}) {
        QString path = QStringLiteral(":/pictures/") + key + QLatin1String(extension);
        if (QResource(path).isValid())
            return path;
    }
    throw PictureError("The picture " + quotedName(name) +
                       " is not among the program's pictures (:/pictures/" + std::string(name) +
                       ".jpg or .bmp)");
}

QByteArray pictureBytes(std::string_view name) {
    return assets::resourceBytes(picturePath(name)).value_or(QByteArray());
}

// Decoded once for every box that shows it: the file's bytes, read in place
// from the program, are not needed in memory after that.
PicturePtr decodeResourcePicture(std::string_view name) {
    const QString path = picturePath(name);
    PicturePtr picture = decodePicture(name, assets::resourceBytes(path).value_or(QByteArray()));
    assets::releaseResourcePages(path);
    return picture;
}

// Shared while anyone holds them: the boxes let go of an original once they
// have drawn their own copies, and then it is freed. Only the user-interface
// thread uses it.
QHash<QString, std::weak_ptr<const Picture>>& decodedResourcePictures() {
    static QHash<QString, std::weak_ptr<const Picture>> decoded;
    return decoded;
}

} // namespace

PicturePtr loadResourcePicture(std::string_view name) {
    const QString key = fromUtf8(name);
    if (PicturePtr alive = decodedResourcePictures().value(key).lock())
        return alive;
    PicturePtr picture = decodeResourcePicture(name);
    decodedResourcePictures().insert(key, picture);
    return picture;
}

PictureHeader loadResourcePictureHeader(std::string_view name) {
    return readPictureHeader(name, pictureBytes(name));
}

PictureProvider resourcePictures(std::span<const ReadyPicture> ready) {
    return {.header = loadResourcePictureHeader,
            .decoded = loadResourcePicture,
            .ready = [ready](std::string_view name, QSize device,
                             bool keyed) { return findReadyPicture(ready, name, device, keyed); },
            .onBroken = {}};
}

PictureProvider resourcePicturesDecodingFirst(const std::vector<std::string>& first,
                                              std::span<const ReadyPicture> ready) {
    // The worker touches only the pictures' bytes, which never change, and
    // its own decoder; the cache is filled on the user-interface thread.
    using Pending = std::map<std::string, std::future<PicturePtr>, std::less<>>;
    auto pending = std::make_shared<Pending>();
    for (const std::string& name : first) {
        if (pending->contains(name))
            continue;
        try {
            pending->emplace(name, std::async(std::launch::async,
                                              [name] { return decodeResourcePicture(name); }));
        } catch (const std::system_error&) {
            // No thread to be had: the picture is decoded on the
            // user-interface thread when it is first asked for.
            break;
        }
    }
    PictureProvider provider = resourcePictures(ready);
    provider.decoded = [pending](std::string_view name) {
        const auto ahead = pending->find(name);
        if (ahead == pending->end())
            return loadResourcePicture(name);
        std::future<PicturePtr> decoding = std::move(ahead->second);
        pending->erase(ahead);
        PicturePtr picture = decoding.get();
        decodedResourcePictures().insert(fromUtf8(name), picture);
        return picture;
    };
    return provider;
}

} // namespace elements
