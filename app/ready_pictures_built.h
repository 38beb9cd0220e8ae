#pragma once

#include "screens/elements/ready_pictures.h"

#include <span>

// The title's pictures as its boxes draw them on a screen of density 1,
// made when the program was built (tools/ready-pictures) and read in place
// from the program: the title shows without decoding or scaling its
// collage. A cross build cannot run its own tools, and has none.
std::span<const elements::ReadyPicture> builtReadyPictures();
