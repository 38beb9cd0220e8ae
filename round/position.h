#pragma once

namespace rules {

// Where a picture box stands: its Left and Top on the game screen.
struct Position {
    int left = 0;
    int top = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

} // namespace rules
