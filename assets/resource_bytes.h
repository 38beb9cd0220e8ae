#pragma once

#include "assets/resident_pages.h"

#include <QByteArray>
#include <QResource>
#include <QString>
#include <optional>

namespace assets {

// The bytes of a resource built into the program, or nothing when there is no
// resource at `path`. The game's pictures and fonts are stored uncompressed and
// mapped with the program: they are read in place, without a copy, and only the
// pages read are touched.
inline std::optional<QByteArray> resourceBytes(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid())
        return std::nullopt;
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

// A resource read in place has been read for good (a picture decoded): its
// pages leave the resident memory. A compressed resource is read through a
// copy of its own and has no pages to leave.
inline void releaseResourcePages(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        releaseResidentPages(resource.data(), static_cast<qsizetype>(resource.size()));
}

} // namespace assets
