#pragma once

#include "round/position.h"

#include <string_view>

namespace rules {

// The basket moves only by whole steps and never leaves 0..720.
inline constexpr int basketStep = 20;
inline constexpr int basketMinLeft = 0;
inline constexpr int basketMaxLeft = 720;

// The game screen's picture box that shows the basket, and where it stands
// when the game starts: at the right end, on the floor. Its Top never changes.
inline constexpr std::string_view basketBox = "Image1";
inline constexpr Position basketStart{basketMaxLeft, 656};

int stepLeft(int basketLeft);
int stepRight(int basketLeft);

} // namespace rules
