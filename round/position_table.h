#pragma once

#include "round/falling_items.h"

namespace rules {

// The positions of the twelve items and the basket, for running the round
// without a window (tests, round-sim). Starts as a fresh game does.
class PositionTable : public BoxPositions {
public:
    PositionTable();

    Position itemPosition(std::size_t item) const override { return items_.at(item); }
    void setItemPosition(std::size_t item, Position position) override {
        items_.at(item) = position;
    }
    int basketLeft() const override { return basketLeft_; }
    void setBasketLeft(int left) { basketLeft_ = left; }

private:
    std::array<Position, itemCount> items_{};
    int basketLeft_ = basketStart.left;
};

} // namespace rules
