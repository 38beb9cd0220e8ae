#pragma once

#include "screens/elements/rows.h"

// The rounded, friendly family of the screens' texts; the game carries a
// look-alike for machines that do not have it.
constexpr elements::Font comic(int height, elements::Weight weight, QColor colour) {
    return {"Comic Sans MS", height, weight, colour};
}
