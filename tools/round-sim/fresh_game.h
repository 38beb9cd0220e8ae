#pragma once

#include "round/position_table.h"

#include <array>
#include <string_view>

// A fresh game's goods and basket, placed as the game screen lays them out,
// for a tool that runs the rules without the screen. Which box shows which
// good is the item table's; the screen tests check that the places agree.
namespace fresh_game {

using Starts = std::array<rules::Position, rules::itemsPerHandler>;

// Where each item's first fall starts, in its handler's order of the item table.
// clang-format off
inline constexpr Starts timer1Starts{{{16, 192}, {264, 240}, {584, 248}, {496, 248}, {456, 176}, {80, 280}}};
inline constexpr Starts timer2Starts{{{304, 384}, {232, 392}, {320, 272}, {136, 392}, {208, 464}, {544, 184}}};
// clang-format on

struct Box {
    std::string_view name;
    rules::Position start;
};
inline constexpr Box basket{"Image1", {720, 656}};

inline const Starts& startsOf(rules::TickHandler handler) {
    return handler == rules::TickHandler::Timer1Timer ? timer1Starts : timer2Starts;
}

// Every item where its first fall starts, the basket at its start.
inline rules::PositionTable positions() {
    rules::PositionTable table;
    for (const auto handler : {rules::TickHandler::Timer1Timer, rules::TickHandler::Timer2Timer})
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i)
            table.setItemPosition(handler, i, startsOf(handler)[i]);
    table.setBasketLeft(basket.start.left);
    return table;
}

} // namespace fresh_game
