#pragma once

#include "round/falling_items.h"
#include "round/steering.h"

namespace rules {

// The positions of the twelve items and the basket, for running the round
// without a window (tests, round-sim). Every position starts at 0, 0: the
// caller places the items and the basket where its round starts, or takes
// them from atGameStart().
class PositionTable : public BoxPositions {
public:
    // Every item where its first fall starts and the basket at its start, as
    // the game screen places them.
    static PositionTable atGameStart() {
        PositionTable table;
        for (const auto handler : {TickHandler::Timer1Timer, TickHandler::Timer2Timer})
            for (std::size_t i = 0; i < itemsPerHandler; ++i)
                table.setItemPosition(handler, i, itemsOf(handler)[i].start);
        table.setBasketLeft(basketStart.left);
        return table;
    }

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
