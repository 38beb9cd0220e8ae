#pragma once

#include "screens/elements/picture.h"
#include "screens/elements/ready_pictures.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace elements {

// The game's pictures, from the resources ":/pictures/<name>.jpg" or
// ":/pictures/<name>.bmp". A picture is decoded once however many boxes and
// windows hold it at the same time, and its file's bytes leave the resident
// memory once decoded. Throws PictureError for an unknown name. A box that
// draws one of `ready` as it was made takes it instead of decoding.
PicturePtr loadResourcePicture(std::string_view name);
PictureHeader loadResourcePictureHeader(std::string_view name);
PictureProvider resourcePictures(std::span<const ReadyPicture> ready = {});

// The game's pictures as above, with `first` decoded on a worker thread from
// this call on: what the first screen shows, decoded while the rest of the
// program starts. Each is handed over the first time it is asked for,
// waiting for the worker if need be; an error the worker met is thrown then.
// Where no thread can be started, they are decoded when first asked for.
PictureProvider resourcePicturesDecodingFirst(const std::vector<std::string>& first,
                                              std::span<const ReadyPicture> ready = {});

} // namespace elements
