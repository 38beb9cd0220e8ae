// A build that cannot run its own tools (a cross build) has no ready
// pictures: every picture is decoded and scaled when first drawn.

#include "app/ready_pictures_built.h"

std::span<const elements::ReadyPicture> builtReadyPictures() {
    return {};
}
