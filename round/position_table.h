#pragma once

#include "round/falling_items.h"

namespace rules {

// The positions of the twelve items and the basket, for running the round
// without a window (tests, round-sim). Every position starts at 0, 0: the
// caller places the items and the basket where its round starts.
class PositionTable : public BoxPositions {
public:
    Position itemPosition(TickHandler handler, std::size_t item) const override {
        return groupOf(handler).at(item);
    }
    void setItemPosition(TickHandler handler, std::size_t item, Position position) override {
        groupOf(handler).at(item) = position;
    }
    int basketLeft() const override { return basketLeft_; }
    void setBasketLeft(int left) { basketLeft_ = left; }

private:
    using Group = std::array<Position, itemsPerHandler>;
    Group& groupOf(TickHandler handler) {
        return handler == TickHandler::Timer1Timer ? timer1_ : timer2_;
    }
    const Group& groupOf(TickHandler handler) const {
        return handler == TickHandler::Timer1Timer ? timer1_ : timer2_;
    }

    Group timer1_{};
    Group timer2_{};
    int basketLeft_ = 0;
};

} // namespace rules
