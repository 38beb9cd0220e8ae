#pragma once

#include "round/position_table.h"

#include <array>
#include <string_view>

// A fresh game's picture boxes, named and placed as the game screen lays them
// out, for a tool that runs the rules without the screen. The screen tests
// check that the two agree.
namespace fresh_game {

struct Box {
    std::string_view name;
    rules::Position start;
};

// clang-format off
// In each handler's order of the item table.
inline constexpr std::array<Box, rules::itemsPerHandler> timer1Boxes{{
    {"Image3", {16, 192}},  {"Image4", {264, 240}}, {"Image7", {584, 248}},
    {"Image9", {496, 248}}, {"Image8", {456, 176}}, {"Image18", {80, 280}},
}};
inline constexpr std::array<Box, rules::itemsPerHandler> timer2Boxes{{
    {"Image5", {304, 384}},  {"Image16", {232, 392}}, {"Image6", {320, 272}},
    {"Image10", {136, 392}}, {"Image11", {208, 464}}, {"Image15", {544, 184}},
}};
// clang-format on
inline constexpr Box basket{"Image1", {720, 656}};

inline const std::array<Box, rules::itemsPerHandler>& boxesOf(rules::TickHandler handler) {
    return handler == rules::TickHandler::Timer1Timer ? timer1Boxes : timer2Boxes;
}

// Every item where its first fall starts, the basket at its start.
inline rules::PositionTable positions() {
    rules::PositionTable table;
    for (const auto handler : {rules::TickHandler::Timer1Timer, rules::TickHandler::Timer2Timer})
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i)
            table.setItemPosition(handler, i, boxesOf(handler)[i].start);
    table.setBasketLeft(basket.start.left);
    return table;
}

} // namespace fresh_game
