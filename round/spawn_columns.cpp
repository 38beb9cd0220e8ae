/*
 * Steps a 64-bit linear congruential generator and reduces bits 32 to 62 of its state to a column.
 */
#include "round/spawn_columns.h"

namespace rules {

int SpawnColumns::next() {
    constexpr std::uint64_t multiplier = (std::uint64_t{346} << 32) + 20021; // 1486058704437
    state_ = state_ * multiplier + 1;                                        // modulo 2^64
    const std::uint32_t value = static_cast<std::uint32_t>(state_ >> 32) & 0x7fffffffU;
    return static_cast<int>(value % columnCount);
}

} // namespace rules
