/*
 * Places each item of a new table at its start position.
 */
#include "round/position_table.h"

namespace rules {

PositionTable::PositionTable() {
    for (std::size_t i = 0; i < itemCount; ++i)
        items_[i] = fallingItems[i].start;
}

} // namespace rules
