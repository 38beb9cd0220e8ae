#pragma once

#include "screens/elements/ready_pictures.h"

#include <span>

// The screens' pictures as their boxes draw them on a screen of density 1,
// made when the program was built (tools/ready-pictures) and read in place
// from the program: the title shows without decoding or scaling its collage,
// Start shows the game screen without decoding its kitchen and goods, and
// the result's collage takes no memory until it is shown. A cross build
// cannot run its own tools, and has none.
std::span<const elements::ReadyPicture> builtReadyPictures();
