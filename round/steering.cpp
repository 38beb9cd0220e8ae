/*
 * Moves the basket's Left one step, stopping at the limit: 10 becomes 0, not -10.
 */
#include "round/steering.h"

#include <algorithm>

namespace rules {

int stepLeft(int basketLeft) {
    return std::max(basketLeft - basketStep, basketMinLeft);
}

int stepRight(int basketLeft) {
    return std::min(basketLeft + basketStep, basketMaxLeft);
}

} // namespace rules
