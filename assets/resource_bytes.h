#pragma once

#include <QByteArray>
#include <QResource>
#include <QString>
#include <cstdint>
#include <optional>

#include <sys/mman.h>
#include <unistd.h>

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

// The whole pages of these bytes leave the process's resident memory; they
// stay in the system's file cache and come back unchanged when read again.
// Only for the program's own read-only data, never written: memory of the
// process's own would come back zeroed.
inline void releaseResidentPages(const void* data, qsizetype size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t skipped = (page - first % page) % page; // to the first whole page
    const std::uintptr_t whole = (static_cast<std::uintptr_t>(size) - skipped) / page * page;
    if (static_cast<std::uintptr_t>(size) <= skipped || whole == 0)
        return;
    // madvise takes a writable pointer; it does not write through it.
    void* begin = const_cast<char*>(static_cast<const char*>(data)) + skipped;
    madvise(begin, whole, MADV_DONTNEED);
}

// Maps pages of the program's data into the process ahead of their first
// use, one read a page: a window drawn later does not stop at each of them.
// A 3 MB picture is some 730 pages, each a fault of its own on first read.
inline void bringPagesIn(const void* data, qsizetype size) {
    const auto page = static_cast<qsizetype>(sysconf(_SC_PAGESIZE));
    const auto* bytes = static_cast<const volatile char*>(data);
    for (qsizetype offset = 0; offset < size; offset += page)
        static_cast<void>(bytes[offset]);
    if (size > 0)
        static_cast<void>(bytes[size - 1]);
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
