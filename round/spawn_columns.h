#pragma once

#include <cstdint>

namespace rules {

// Draws the column a fallen item starts its next fall from. The generator is
// never seeded from the clock: every run of the game sees the same sequence of
// columns, which keeps rounds comparable between children in a class.
class SpawnColumns {
public:
    static constexpr int columnCount = 720; // columns 0..719

    int next();

private:
    // State 1 whose low half has been advanced once by low * 22695477 + 1.
    std::uint64_t state_ = 22695478;
};

} // namespace rules
