#pragma once

#include "screens/elements/picture.h"

#include <QByteArray>
#include <QImage>
#include <string_view>

// The two picture formats the game ships, decoded from bytes in memory.
namespace elements {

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

} // namespace elements
