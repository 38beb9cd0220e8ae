#pragma once

namespace rules {

// The basket moves only by whole steps and never leaves 0..720.
inline constexpr int basketStep = 20;
inline constexpr int basketMinLeft = 0;
inline constexpr int basketMaxLeft = 720;

int stepLeft(int basketLeft);
int stepRight(int basketLeft);

} // namespace rules
