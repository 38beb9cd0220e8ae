#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <span>
#include <string_view>

namespace elements {

// The density the ready pictures are made for: a screen's own, unscaled.
inline constexpr qreal readyPicturesRatio = 1;

// A picture exactly as a box draws it, made when the program was built by
// the code that prepares it at run time (tools/ready-pictures): the box
// takes it as it is, without decoding or scaling anything. Its pixels lie in
// the program's read-only data, mapped with the program.
struct ReadyPicture {
    std::string_view name; // in the picture set
    QSize device;          // the device pixels the box covers
    bool keyed;            // premultiplied ARGB with the key colour cleared; else RGB32
    const char* pixels;    // row after row, 4 bytes a pixel, no padding, 4-byte aligned
};

// The pixels as an image of density 1, without a copy.
QImage imageOf(const ReadyPicture& ready);

// Whether `ready` holds that picture at any size.
bool hasReadyPicture(std::span<const ReadyPicture> ready, std::string_view name);

// The one of `ready` for that picture, size and keying, or a null image.
QImage findReadyPicture(std::span<const ReadyPicture> ready, std::string_view name, QSize device,
                        bool keyed);

} // namespace elements
